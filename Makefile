# Thin wrapper over CMake. `make run` and `make test` do all the set-up a fresh machine needs.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_READERS ?=
JOBS       ?= $(shell nproc)

PREFIX     ?= /usr/local

.PHONY: all build test test-asan bench fuzz run install package fooddb deps clean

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

# Benchmarks on the `benchmark` library (libbenchmark-dev) and start-up times with hyperfine;
# figures only, nothing fails on them.
bench: deps
	@tools/check-deps.sh libbenchmark-dev hyperfine
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	tools/run-bench.sh $(BUILD)

# Fuzz targets for every file reader, built with clang's libFuzzer under ASan and UBSan and run
# FUZZ_SECONDS each (tools/run-fuzz.sh; FUZZ_READERS="menu_file ..." runs only those); `make test`
# replays their seed corpora without clang.
fuzz: deps
	@tools/check-deps.sh clang-14 libclang-rt-14-dev
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DFL_FUZZ=ON -DFL_SANITIZE=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_READERS)

# Starts the program as a user would: it finds its data folder by its own rule (see
# `foodledger --help`), seeded from the checkout's data/ on the first run.
run: build
	exec "$(BUILD)/foodledger"

# Installs under PREFIX (/usr/local by default), below DESTDIR when it is given.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package of the same files, in $(BUILD)/package/ (needs dpkg-shlibdeps: dpkg-dev).
package: build
	@tools/check-deps.sh dpkg-dev
	cd $(BUILD) && cpack -G DEB

fooddb: build
	tools/fooddb/make-fooddb.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
