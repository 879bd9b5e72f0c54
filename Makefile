# The two commands of the README, and a few more for developers.
.PHONY: run test bench fuzz deps clean

FUZZ_SECONDS ?= 600

deps:
	@./scripts/ensure-deps.sh

run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	./build/release/bin/vemo $(ARGS)

# Unit and screen tests with the end-to-end terminal tests, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzer
# for a short while.
test: deps
	cmake --preset release
	cmake --build --preset release
	ctest --preset release
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./bench/run.sh build/bench

# The fuzzers for longer (FUZZ_SECONDS each), keeping their finds in build/fuzz.
fuzz: deps
	cmake --preset fuzz -DVEMO_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz
	ctest --preset fuzz
	cmake --preset fuzz -DVEMO_FUZZ_SECONDS=30 >/dev/null

clean:
	rm -rf build
