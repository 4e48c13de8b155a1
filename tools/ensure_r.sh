#!/bin/sh
# The host tests need a real R. On a Debian machine without it, install it
# when we may (root), otherwise say the one command that does.
if command -v Rscript >/dev/null 2>&1; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Rscript not found: installing r-base-core"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && apt-get install -y r-base-core
  exit $?
fi
echo "Rscript not found. Install R first: sudo apt-get install -y r-base-core" >&2
exit 1
