# The two commands: `make run` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test build-release build-test deps clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build-release
	@scripts/run-game build/release/diza

build-test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)

test: build-test
	@ctest --preset test -j $(JOBS)

clean:
	rm -rf build
