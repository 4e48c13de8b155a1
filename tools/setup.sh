#!/bin/sh
# Installs the Debian packages that a make target needs, once: on a machine
# that has them all this does nothing. Run as root it installs what is
# missing (one apt-get update, then apt-get install of the missing names,
# without recommended packages); otherwise it names the command to run.
#
#   sh tools/setup.sh test|demo|fuzz|bench
set -eu

build="cmake g++ make binutils pkg-config libgtest-dev libgmock-dev"
# R, and the R packages the package imports, suggests or is checked with
# (pandoc: R CMD check reads the package's NEWS.md with it).
r="r-base-core r-cran-testthat r-cran-igraph r-cran-matrix r-cran-future r-cran-future.apply
   r-cran-progressr r-cran-sna r-cran-network r-cran-tidygraph r-cran-knitr r-cran-markdown qpdf pandoc"
# The peers the package's tests compare with (NetworkX's weighted clustering
# needs numpy, which python3-networkx only recommends).
peers="python3 python3-networkx python3-numpy"
# A one-node Slurm cluster, which the Slurm test starts itself, and the
# package's futures on it.
slurm="slurmctld slurmd munge r-cran-future.batchtools"
fuzz="clang-14 libclang-rt-14-dev"
bench="libbenchmark-dev libigraph-dev python3 python3-networkx python3-graph-tool time"

case "${1:-}" in
  test) wanted="$build $r $peers $slurm" ;;
  demo) wanted="$build $r" ;;
  fuzz) wanted="$build $fuzz" ;;
  bench) wanted="$build $r $bench" ;;
  *) echo "usage: sh tools/setup.sh test|demo|fuzz|bench" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them first: sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi
echo "Installing the missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends $missing
