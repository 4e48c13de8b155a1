#!/bin/sh
# The module's dynamic symbol table must define exactly the functions the
# public header declares, and nothing else.
set -eu
module=$1
header=$2
want=$(sed -n 's/^TESSALINE_EXPORT [^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p' "$header" | sort)
got=$(nm -D --defined-only "$module" | awk '{print $3}' | sort)
if [ "$want" != "$got" ]; then
  echo "declared in $header:"; echo "$want"
  echo "defined in $module:"; echo "$got"
  exit 1
fi
echo "$(echo "$got" | wc -l) exports, as declared"
