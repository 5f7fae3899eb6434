# Entry points: `make demo` (the client's main job on the sample game), `make test`, `make bench`.
# SANITIZE=address,undefined builds an instrumented tree of its own.
BUILD_TYPE ?= RelWithDebInfo
SANITIZE   ?=
JOBS       ?= $(shell nproc)
BUILD_DIR  ?= build$(if $(SANITIZE),-$(subst $(comma),-,$(SANITIZE)),)
comma := ,

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVANTOR_SANITIZE=$(SANITIZE) \
               -DVANTOR_WERROR=$(if $(filter true,$(CI)),ON,OFF)

.PHONY: setup configure build test demo bench clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(if $(LABEL),-L $(LABEL),)

demo: build
	@samples/run-demo $(BUILD_DIR)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build build-*
