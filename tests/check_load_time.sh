#!/bin/sh
# Loading or unloading the module must run none of its own code: no static
# constructors or destructors beyond the one entry each that the C runtime
# itself puts in every shared object, and no IFUNC resolvers (which the
# dynamic loader runs while it relocates, e.g. for function multi-versioning).
set -eu
module=$1
fail=0
for tag in INIT_ARRAYSZ FINI_ARRAYSZ; do
  size=$(readelf -d "$module" | awk -v t="($tag)" '$2 == t {print $3}')
  if [ -n "$size" ] && [ "$size" -gt 8 ]; then
    echo "$tag is $size bytes: the module has load-time code of its own"
    fail=1
  fi
done
if readelf -r "$module" | grep -q IRELATIVE; then
  echo "IRELATIVE relocations: IFUNC resolvers run when the module is loaded"
  fail=1
fi
if readelf --dyn-syms "$module" | grep -q IFUNC; then
  echo "IFUNC symbols in the dynamic table"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "no load-time code of the module's own"
exit "$fail"
