BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build check test demo setup-test setup-demo setup-fuzz clean sanitize tsan fuzz

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# Each target installs the Debian packages it needs first (as root; see
# tools/setup.sh), so that one command works on a fresh machine.
setup-test setup-demo setup-fuzz:
	@sh tools/setup.sh $(@:setup-%=%)

# The package is checked before the ctests run, so that the ctests that
# need it installed (the demo, the Slurm futures) use the checked install.
# Meanwhile the sanitizer builds compile at the lowest priority on whatever
# the package check and the ctests leave idle (R CMD check runs its tests on
# one core, and the Slurm test mostly waits on Slurm); the sanitizer suites
# run once both are done, each on its own.
test: setup-test
	$(MAKE) build
	$(MAKE) -j2 --no-print-directory test-release sanitizer-builds
	$(MAKE) sanitize
	$(MAKE) tsan

.PHONY: test-release sanitizer-builds sanitize-build tsan-build
test-release:
	$(MAKE) rpackage
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The builds' output goes to a log, shown if they fail, so that it does not
# interleave with the package check's. MAKEFLAGS is dropped so that their
# makes run their own -j $(JOBS) rather than join this make's two jobs.
sanitizer-builds:
	@mkdir -p $(BUILD)
	@echo "Building build-asan and build-tsan at low priority beside the package check ($(BUILD)/sanitizer-builds.log)"
	@if ! env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL nice -n 19 $(MAKE) --no-print-directory sanitize-build tsan-build \
	    JOBS=$(JOBS) >$(BUILD)/sanitizer-builds.log 2>&1; then \
	  cat $(BUILD)/sanitizer-builds.log; echo "the sanitizer builds failed (see $(BUILD)/sanitizer-builds.log)" >&2; exit 1; fi

# The fast loop: the Release build and the C++ tests (the unit tests, the
# failed allocations, the module's exports and load-time code), leaving out
# the tests labelled R (the R host test and the demo, which install and run
# R) and the sanitizer builds that `make test` adds.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE '^R$$'

# The package's source tarball built and installed into $(BUILD)/rlib (so
# that nothing is compiled inside the clone; the demo_small_world test uses
# the same install, and neither repeats it while the package is unchanged),
# and the demo run through it. CSV=path/to/adjacency.csv runs the demo on
# another network (by default the package's extdata/karate.csv).
demo: setup-demo
	JOBS=$(JOBS) sh tools/install_package.sh $(BUILD)/rlib
	TESSALINE_RLIB=$(BUILD)/rlib Rscript examples/small_world.R $(or $(CSV),rpackage/inst/extdata/karate.csv) $(BUILD)/small_world.png

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz

# The sanitizer builds optimise as RelWithDebInfo does but keep only line
# tables (-g1), which is all that the sanitizers' reports read to name each
# frame's function, file and line; the full debugging information of -g
# only costs compile time here.
SANITIZER_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG'

# The module and the C++ tests under AddressSanitizer and UndefinedBehavior-
# Sanitizer (the R host test needs an uninstrumented R, so it is left out).
sanitize: sanitize-build
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

sanitize-build:
	cmake -S . -B build-asan $(SANITIZER_FLAGS) -DTESSALINE_SANITIZE=address,undefined
	cmake --build build-asan -j $(JOBS)

# Everything that runs threads, under ThreadSanitizer: concurrent calls of
# the exports, the parallel loop, the threaded typed API at 1, 2, 3 and 8
# threads against the reference, the shared-out passes and every way of
# counting clustering, the removal curves, the neighbourhood measures, the
# sparse forms against the reference, the unit-length efficiency and its
# counts by ranges of sources, and their failed allocations.
# The build compiles only the unit tests' files that hold tests of this list
# (TESSALINE_TEST_FILTER, tests/CMakeLists.txt).
TSAN_TESTS = ^(Concurrency|ParallelFor|ReferenceStreams|WorkerInterrupt|TypedApi|AllocationFailure|ThreadedPasses|SparseForms|Resilience|LocalEfficiency|WeightedClustering|UnitLengthEfficiency|SourceRanges|Inference|Propensity|Betweenness)[.]|ClusteringCounts[.]|Differential[.]Sparse(Weighted)?Forms
tsan: tsan-build
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

tsan-build:
	cmake -S . -B build-tsan $(SANITIZER_FLAGS) -DTESSALINE_SANITIZE=thread '-DTESSALINE_TEST_FILTER=$(TSAN_TESTS)'
	cmake --build build-tsan -j $(JOBS) --target unit_tests allocation_failure_tests

# Each libFuzzer target for FUZZ_SECONDS (clang 14 builds them in build-fuzz).
FUZZ_SECONDS ?= 30
fuzz: setup-fuzz
	JOBS=$(JOBS) sh tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The R package: its source tarball built from rpackage/ (whose src/ links
# to the library's src/) into $(BUILD)/rpackage, then checked as CRAN would.
.PHONY: rpackage
rpackage:
	sh tools/rpackage.sh $(BUILD)

# Benchmarks (not part of test): a Release build of bench/ in build-bench/,
# run pinned to one core, then the ratios of that one run.
# BENCH_CPU picks the core; BENCH_ARGS passes e.g. --benchmark_filter=gnp_2000.
BENCH_BUILD ?= build-bench
BENCH_CPU ?= 0
.PHONY: bench bench-build bench-threads bench-scaling bench-sparse
# The threaded measures at 1, 2, 4, 8 and all threads beside graph-tool and
# igraph on the same graphs (bench/peers/run.sh; about 45 minutes, most of it
# the peers). SKIP_NETWORKX=1 leaves the slow NetworkX run out.
bench-scaling:
	sh tools/setup.sh bench
	sh bench/peers/run.sh $(BENCH_BUILD)/scaling

bench-build:
	sh tools/setup.sh bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessaline_bench -- --no-print-directory

bench: bench-build
	taskset -c $(BENCH_CPU) $(BENCH_BUILD)/bench/tessaline_bench --benchmark_out=$(BENCH_BUILD)/bench.json \
	  --benchmark_out_format=json $(BENCH_ARGS)
	python3 bench/ratios.py $(BENCH_BUILD)/bench.json

# The threaded measures at 1, 2, 4, 8 threads and at every core of
# BENCH_CPUS (default: all of them), then the scaling table of that one run.
# TESSALINE_BENCH_LARGE=1 adds G(10000, 0.01).
BENCH_CPUS ?= 0-$(shell expr $(shell nproc) - 1)
bench-threads: bench-build
	TESSALINE_BENCH_THREADS=1 taskset -c $(BENCH_CPUS) $(BENCH_BUILD)/bench/tessaline_bench \
	  --benchmark_out=$(BENCH_BUILD)/bench-threads.json --benchmark_out_format=json $(BENCH_ARGS)
	python3 bench/ratios.py $(BENCH_BUILD)/bench-threads.json

# The sparse forms at voxel scale (n = 20000 to 10^6) beside igraph and
# graph-tool, one measure per process with its peak memory; about 40 minutes,
# most of it igraph's all-pairs searches (bench/peers/sparse_run.sh).
bench-sparse:
	sh tools/setup.sh bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessaline_bench_sparse -- --no-print-directory
	SPARSE_BUILD=$(BENCH_BUILD) sh bench/peers/sparse_run.sh $(BENCH_BUILD)/sparse
