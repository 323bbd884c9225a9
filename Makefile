# make test: set up, build with the sanitizers and run every test, the thread suites and a short fuzz run,
#   and build the optimised configuration that bench, artwork and screens use.
# make bench: an optimised build and every benchmark.
# make artwork: every built drawing as PNG in build/artwork, with one contact sheet.
# make screens: every screen of the editor, for each model, as PNG in build/screens at zoom 1 and 2,
#   with one contact sheet, printing each screen's redraw time
#   (SCREENS="routing about" renders only the screens whose file names contain one of the words).
# make run: installs what running needs, builds qxc (without the tests) and starts it; without
#   QX_VIRTUAL_DEVICES in the environment it talks to one virtual four-input device
#   (QX_VIRTUAL_DEVICES=... make run for others). The support folder it gives qxc holds test
#   firmware for those devices, written into the build folder.
# make plugin: builds the plug-in QuexoVST.so (without the tests).
# make install: qxc, the plug-in QuexoVST.so (in PREFIX/lib/vst, where hosts look), the udev rule, the
#   desktop file and the icon under PREFIX (DESTDIR honoured).
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 15
CMAKE_GEN := -G Ninja
PREFIX ?= /usr/local
UDEV_RULES_DIR ?= /etc/udev/rules.d
RUN_DEVICES := $(if $(filter undefined,$(origin QX_VIRTUAL_DEVICES)),QXQ2:RED,$(QX_VIRTUAL_DEVICES))
RUN_SUPPORT_DIR := $(CURDIR)/build/qxc/test-support

.PHONY: setup setup-run test test-asan test-tsan test-fuzz test-release bench artwork screens run qxc plugin \
	install clean

setup:
	@tools/setup

setup-run:
	@tools/setup run

test: setup
	@$(MAKE) --no-print-directory test-asan test-tsan test-fuzz test-release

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

# The optimiser warns where the debug builds do not, and warnings are errors: CI builds everything
# optimised, so bench, artwork and run never meet a warning first.
test-release:
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS)

bench: setup test-release
	tools/bench-run build/release

# Both build the optimised tree with the tests, so they need what the tests need.
artwork: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS) --target artwork_render
	build/release/tests/artwork/artwork_render build/artwork

screens: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS) --target screens_render
	build/release/tests/screens/screens_render build/screens $(SCREENS)

# Without the tests, so that building qxc needs only what running needs; with the writer of the
# test firmware that run gives the virtual devices.
qxc:
	cmake -S . -B build/qxc $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=OFF >/dev/null
	cmake --build build/qxc -j $(JOBS) --target qxc write_test_firmware

plugin:
	cmake -S . -B build/qxc $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=OFF >/dev/null
	cmake --build build/qxc -j $(JOBS) --target QuexoVST

# Always on virtual devices, so the firmware it updates is only ever the test firmware; the support
# folder is the build folder's, never a real one.
run: setup-run qxc
	build/qxc/tools/write_test_firmware "$(RUN_SUPPORT_DIR)" "$(RUN_DEVICES)"
	QX_VIRTUAL_DEVICES="$(RUN_DEVICES)" QX_SUPPORT_DIR="$(RUN_SUPPORT_DIR)" build/qxc/app/qxc

install: qxc plugin
	install -D -m 0755 build/qxc/app/qxc $(DESTDIR)$(PREFIX)/bin/qxc
	install -D -m 0644 build/qxc/plugin/QuexoVST.so $(DESTDIR)$(PREFIX)/lib/vst/QuexoVST.so
	install -D -m 0644 packaging/udev/70-quexo.rules $(DESTDIR)$(UDEV_RULES_DIR)/70-quexo.rules
	install -D -m 0644 packaging/desktop/qxc.desktop $(DESTDIR)$(PREFIX)/share/applications/qxc.desktop
	install -D -m 0644 packaging/icons/qxc.svg $(DESTDIR)$(PREFIX)/share/icons/hicolor/scalable/apps/qxc.svg

clean:
	rm -rf build
