# Entry points: `make demo` (the client's main job on the sample game), `make test`, `make bench`.
# SANITIZE=address,undefined (or thread) builds an instrumented tree of its own.
BUILD_TYPE ?= RelWithDebInfo
SANITIZE   ?=
JOBS       ?= $(shell nproc)
BUILD_DIR  ?= build$(if $(SANITIZE),-$(subst $(comma),-,$(SANITIZE)),)
comma := ,

WERROR     := -DVANTOR_WERROR=$(if $(filter true,$(CI)),ON,OFF)
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVANTOR_SANITIZE=$(SANITIZE) $(WERROR)

# Under either sanitizer a malloc that cannot be met returns null, as the platform's does, so that C
# libraries (libarchive sizing a read buffer from a hostile header) report their own failure; a failing
# `new` still aborts.
ifneq ($(findstring address,$(SANITIZE)),)
export ASAN_OPTIONS := allocator_may_return_null=1$(if $(ASAN_OPTIONS),:$(ASAN_OPTIONS),)
endif
# The thread sanitizer's reports from outside code built without it (the file says which).
ifneq ($(findstring thread,$(SANITIZE)),)
export TSAN_OPTIONS := suppressions=$(CURDIR)/.ci/tsan.supp allocator_may_return_null=1 $(TSAN_OPTIONS)
endif

# Fuzz targets (fuzz/): clang's libFuzzer with ASan and UBSan, in a build tree of their own.
# `make fuzz` builds them; `make fuzz SECONDS=N` also runs each for N seconds on its seed corpus.
FUZZ_DIR   ?= build-fuzz
FUZZ_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
              -DVANTOR_FUZZ=ON -DVANTOR_SANITIZE=address,undefined,fuzzer-no-link $(WERROR)

.PHONY: setup configure build test demo bench fuzz clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(if $(LABEL),-L '$(LABEL)',)

demo: build
	@samples/run-demo $(BUILD_DIR)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) $(FUZZ_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@$(if $(SECONDS),fuzz/run $(FUZZ_DIR) $(SECONDS) $(JOBS),true)

clean:
	rm -rf build build-*
