# The two commands of the README, and a few more for developers.
.PHONY: run test bench fuzz deps clean

deps:
	@./scripts/ensure-deps.sh

run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	./build/release/bin/vemo $(ARGS)

test: deps
	cmake --preset release
	cmake --build --preset release
	ctest --preset release
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./bench/run.sh build/bench

clean:
	rm -rf build
