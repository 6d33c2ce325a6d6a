# The two commands: `make run` builds and runs the game in its run folder, `make test` builds and
# runs every test.
# `make test-career` builds the game's tests optimised, without sanitizers, in build/career and plays
# the whole career run there, the one test `make test` leaves out.
# `make bench` builds the benchmarks in a release build of their own and runs them.
# `make bench-difficulty` plays the difficulty curve (the scripted novice and skilled players at
# every AI level) in the optimised build of `make test-career` and prints its table.
# `make fuzz` builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_TIME
# seconds (FUZZ_TARGETS names some of them, by default all).
JOBS ?= $(shell nproc)
FUZZ_TIME ?= 60
FUZZ_TARGETS ?=

.PHONY: run test test-career bench bench-difficulty fuzz build-release build-test build-career build-bench build-fuzz deps clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build-release
	@cd build/release/run && $(CURDIR)/scripts/run-game $(CURDIR)/build/release/diza

build-test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)

test: build-test
	@ctest --preset test -j $(JOBS)

build-career: deps
	@cmake --preset career >/dev/null
	@cmake --build --preset career -j $(JOBS)

test-career: build-career
	@ctest --preset career

build-bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)

bench: build-bench
	@build/bench/KERNEL/kernel_benchmarks $(BENCH_ARGS)
	@build/bench/HOST/host_benchmarks $(BENCH_ARGS)
	@build/bench/SCRIPT/script_benchmarks $(BENCH_ARGS)
	@build/bench/MEDIA/media_benchmarks $(BENCH_ARGS)
	@build/bench/WORLD/world_benchmarks $(BENCH_ARGS)
	@build/bench/COMMON/game_benchmarks $(BENCH_ARGS)
	@build/bench/TOOLS/DATA/data_benchmarks $(BENCH_ARGS)

bench-difficulty: build-career
	@cd build/career/run && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=0 \
		../COMMON/game_presentation_tests --gtest_also_run_disabled_tests \
		--gtest_filter='ScriptedBoutPlayer.DISABLED_DifficultyCurve'

build-fuzz: deps
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: build-fuzz
	@scripts/run-fuzz $(FUZZ_TIME) $(FUZZ_TARGETS)

clean:
	rm -rf build
