#!/bin/sh
# The library's layering, read off its #include lines: core includes only
# core; a family includes core, its own folder and the families it is built
# on (the table below); only the boundary and the package's registration of
# the exports include interface/; and no file under src/ knows that R exists,
# since the package reaches the library through core's host hooks alone.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src"

allowed() {
  case "$1" in
    core) echo "core" ;;
    resilience) echo "core resilience connectivity centrality weighted_paths" ;;
    propensity) echo "core propensity small_world rewiring" ;;
    centrality) echo "core centrality weighted_paths" ;;
    small_world) echo "core small_world rewiring generators connectivity node_measures weighted_paths" ;;
    interface) echo "core interface connectivity node_measures weighted_paths generators" ;;
    *) echo "core $1" ;;
  esac
}

status=0
for folder in */; do
  folder=${folder%/}
  permitted=$(allowed "$folder")
  for included in $(grep -ho '^#include "[a-z_]*/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
                    sed 's/^#include "//; s/\/$//' | sort -u); do
    case " $permitted " in
      *" $included "*) ;;
      *) echo "src/$folder includes $included/, which it is not built on"; status=1 ;;
    esac
  done
done

outside=$(grep -rl '#include "interface/' "$root/src" "$root/rpackage/src" --include='*.h' --include='*.cpp' |
          grep -v -e "^$root/src/interface/" -e "^$root/rpackage/src/init.cpp$" || true)
if [ -n "$outside" ]; then
  echo "interface/ is included outside the boundary:"
  echo "$outside"
  status=1
fi

host=$(grep -rlE 'Rinternals|R_ext/|\bSEXP\b|TESSALINE_R_' "$root/src" || true)
if [ -n "$host" ]; then
  echo "these library files know about R:"
  echo "$host"
  status=1
fi
[ "$status" -eq 0 ] && echo "include graph holds"
exit "$status"
