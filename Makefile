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

# Benchmarks (not part of test): a Release build of bench/ in build-bench/,
# run pinned to one core, then the ratios of that one run.
# BENCH_CPU picks the core; BENCH_ARGS passes e.g. --benchmark_filter=gnp_2000.
BENCH_BUILD ?= build-bench
BENCH_CPU ?= 0
.PHONY: bench
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessaline_bench -- --no-print-directory
	taskset -c $(BENCH_CPU) $(BENCH_BUILD)/bench/tessaline_bench --benchmark_out=$(BENCH_BUILD)/bench.json \
	  --benchmark_out_format=json $(BENCH_ARGS)
	python3 bench/ratios.py $(BENCH_BUILD)/bench.json
