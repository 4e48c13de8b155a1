#!/bin/sh
# Prints the options for linking the package's shared object with the C++
# linker command given as $1: -pthread where it takes it (std::thread needs
# it on older C libraries), and, where the linker takes a version script
# (GNU ld, gold and lld do), the one that keeps the dynamic symbol table to
# the names in tessaline.map, which src/Makevars writes beside the objects.
link=$1
probe=$(mktemp -d 2>/dev/null || echo "${TMPDIR:-/tmp}/tessaline-link.$$")
mkdir -p "$probe"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int probe_entry() { return 0; }\n' >"$probe/probe.cpp"
printf '{ global: probe_entry; local: *; };\n' >"$probe/probe.map"
links() {
  $link -shared -fPIC -o "$probe/probe.so" "$probe/probe.cpp" "$@" >/dev/null 2>&1
}
options=""
if links -pthread; then options="-pthread"; fi
if links $options "-Wl,--version-script=$probe/probe.map"; then
  options="$options -Wl,--version-script=tessaline.map"
fi
echo "$options"
