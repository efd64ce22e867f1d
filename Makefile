# Thin wrapper over CMake. `make run` and `make test` do all the set-up a fresh machine needs.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
DATA_HOME  := $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/foodledger

.PHONY: all build test test-asan bench run fooddb deps clean

all: build

deps:
	@tools/check-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Benchmarks on the `benchmark` library (libbenchmark-dev); figures only, nothing fails on them.
bench: deps
	@tools/check-deps.sh libbenchmark-dev
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	tools/run-bench.sh $(BUILD)

# Starts the program in its data folder, seeded with the shipped food files where they are absent.
run: build
	@tools/seed-data.sh "$(DATA_HOME)" data
	cd "$(DATA_HOME)" && exec "$(CURDIR)/$(BUILD)/foodledger"

fooddb: build
	tools/fooddb/make-fooddb.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
