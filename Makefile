BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build test demo ensure-r clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

ensure-r:
	@sh tools/ensure_r.sh

test: ensure-r
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) rpackage

demo:
	@echo "The demo is not there yet."

clean:
	rm -rf $(BUILD)

# The R package: assembled under $(BUILD)/rpackage from rpackage/ and src/,
# then built and checked.
.PHONY: rpackage
rpackage:
	sh tools/rpackage.sh $(BUILD)
