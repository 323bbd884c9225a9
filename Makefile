# make test: set up, build with the sanitizers and run every test, the thread suites and a short fuzz run.
# make bench: an optimised build and every benchmark.
# make artwork: every built drawing as PNG in build/artwork, with one contact sheet.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 15
CMAKE_GEN := -G Ninja

.PHONY: setup test test-asan test-tsan test-fuzz bench artwork clean

setup:
	@tools/setup

test: setup
	@$(MAKE) --no-print-directory test-asan test-tsan test-fuzz

# GLib's slice allocator keeps freed blocks in pools of its own, where the leak checker cannot tell
# a leaked GObject (a Pango layout, say) from a free one; with plain malloc it can.
test-asan:
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=address,undefined >/dev/null
	cmake --build build/asan -j $(JOBS)
	G_SLICE=always-malloc ctest --test-dir build/asan --output-on-failure -j $(JOBS)

test-tsan:
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=thread >/dev/null
	cmake --build build/tsan -j $(JOBS) --target qx_tests
	ctest --test-dir build/tsan --output-on-failure -j $(JOBS)

test-fuzz:
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_FUZZ=ON -DQX_WERROR=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target qx_fuzzers
	tools/fuzz-run build/fuzz $(FUZZ_SECONDS)

bench: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS)
	tools/bench-run build/release

artwork:
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS) --target artwork_render
	build/release/tests/artwork/artwork_render build/artwork

clean:
	rm -rf build
