#!/bin/sh
# Prints the objects of the package's shared object, run by make from src/:
# one for each .cpp file of src/ and of each folder of src/library/ (the
# library's sources), so that a source file or a family folder added later
# is compiled without an edit anywhere.
for source in *.cpp library/*/*.cpp; do
  if [ -f "$source" ]; then printf '%s ' "${source%.cpp}.o"; fi
done
echo
