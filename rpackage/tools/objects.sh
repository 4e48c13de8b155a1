#!/bin/sh
# Prints the objects of the package's shared object, run by make from src/:
# one for each .cpp file of src/ and of each folder of src/library/ (the
# library's sources), so that a source file or a family folder added later
# is compiled without an edit anywhere. The one file left out is the C
# runtime's draws (rand(), the CMake module's default for Rrandsim), which R
# forbids in a package: the package draws from R's generator instead, and
# no_c_runtime_draws.cpp stands in for that file.
for source in *.cpp library/*/*.cpp; do
  case "$source" in library/core/c_runtime_draws.cpp) continue ;; esac
  if [ -f "$source" ]; then printf '%s ' "${source%.cpp}.o"; fi
done
echo
