# The two commands of the README, plus the benchmarks.
#   make run    install what is missing, build the release, start the application
#   make test   install what is missing, build with sanitizers, run every suite
#   make bench  build the release benchmarks and run them
#   make fuzz   build the libFuzzer harnesses and run each for FUZZ_SECONDS
#   make fuzz-ci  replay every committed fuzz corpus, then fuzz each harness briefly
#   make fuzz-ci-build  only build the harnesses of that round

JOBS ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error (continuous integration).
WERROR ?= OFF
RELEASE_DIR := build/release
TEST_DIR := build/test
# Each phase of `make test` prints how long it took (scripts/phase).
PHASE := ./scripts/phase

FUZZ_SECONDS ?= 600
FUZZ_CI_SECONDS ?= 5

.PHONY: run test bench setup release test-configure test-build frontend-test e2e-test clean fuzz fuzz-ci fuzz-ci-build fuzz-replay

setup:
	@./scripts/setup

release: setup
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARSK_BUILD_TESTS=OFF -DTARSK_BUILD_BENCH=OFF -DTARSK_WERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	./$(RELEASE_DIR)/tarsk-hud

test-configure: setup
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSK_SANITIZE=ON -DTARSK_BUILD_BENCH=OFF -DTARSK_WERROR=$(WERROR) >/dev/null

test-build: test-configure
	@cmake --build $(TEST_DIR) -j $(JOBS)

# One build (the front-end included, embedded by CMake), then the suites: the
# C++ suites run beside the end-to-end ones (scripts/suites). The unity build
# hides a missing include, so the C++ files changed on the branch are then
# compiled alone, for syntax only (scripts/compile_alone).
test:
	@$(PHASE) "set-up" $(MAKE) --no-print-directory test-configure
	@$(PHASE) "C++ build" cmake --build $(TEST_DIR) -j $(JOBS)
	@$(PHASE) "changed C++ files compiled alone" env JOBS=$(JOBS) ./scripts/compile_alone $(TEST_DIR)
	@if [ -f frontend/package.json ]; then $(PHASE) "front-end tests" $(MAKE) --no-print-directory frontend-test; fi
	@$(PHASE) "end-to-end and C++ suites, side by side" ./scripts/suites $(TEST_DIR) $(JOBS)

frontend-test:
	@cd frontend && npm test --silent

bench: release
	@cmake -S . -B $(RELEASE_DIR) -DTARSK_BUILD_BENCH=ON >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target tarsk_bench tarsk_parse_stats
	./$(RELEASE_DIR)/bench/tarsk_bench
	@if [ -d ../shared/fixtures ]; then ./$(RELEASE_DIR)/bench/tarsk_parse_stats ../shared/fixtures; fi

fuzz: setup
	@JOBS=$(JOBS) ./fuzz/run fuzz $(FUZZ_SECONDS)

fuzz-ci: setup
	@JOBS=$(JOBS) ./fuzz/run ci $(FUZZ_CI_SECONDS)

fuzz-ci-build: setup
	@JOBS=$(JOBS) ./fuzz/run ci-build

fuzz-replay: fuzz-ci

clean:
	rm -rf build
