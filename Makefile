BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build test demo ensure-r clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

ensure-r:
	@sh tools/ensure_r.sh

test: ensure-r
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) rpackage

# CSV=path/to/adjacency.csv runs the demo on another network.
demo: ensure-r build
	TESSALINE_MODULE=$(BUILD)/tessaline.so Rscript examples/small_world.R $(or $(CSV),examples/data/karate.csv) $(BUILD)/small_world.png

clean:
	rm -rf $(BUILD)

# The R package: assembled under $(BUILD)/rpackage from rpackage/ and src/,
# then built and checked.
.PHONY: rpackage
rpackage:
	sh tools/rpackage.sh $(BUILD)
