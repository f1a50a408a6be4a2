# Entry points for a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts the app
#   make test  installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# What `make install` and `make package` put in place.
PROGRAMS = quorvane quorvane-dartfmt quorvane-dartgen

.PHONY: deps configure build run test test-sanitize fuzz bench install package format format-check clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target quorvane
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "quorvane: no display available; start it headless with: xvfb-run -s '-screen 0 1280x800x24' $(BUILD)/bin/quorvane"; \
	  exit 1; \
	fi
	@$(BUILD)/bin/quorvane

# The test programs and the app; the benchmarks are left to `make bench`.
test: configure
	@cmake --build $(BUILD) -j$(JOBS) --target quorvane_tests quorvane
	@rm -rf $(BUILD)/screenshots
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The app and the command-line tools under $(PREFIX), with the desktop entry,
# the icons and the metainfo; DESTDIR stages them under another root.
install: configure
	@cmake --build $(BUILD) -j$(JOBS) --target $(PROGRAMS)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, written to $(BUILD)/.
package: configure
	@cmake --build $(BUILD) -j$(JOBS) --target $(PROGRAMS)
	@out=$$(cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake 2>&1) || { echo "$$out"; exit 1; }; \
	  echo "$$out" | sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p'

# The non-UI libraries and their tests under AddressSanitizer + UBSan.
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON \
	  -DQUORVANE_UI=OFF -DQUORVANE_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-sanitize -j$(JOBS) --target quorvane_tests
	@ctest --test-dir $(BUILD)-sanitize --output-on-failure -j$(JOBS)

# libFuzzer targets (clang); run one with e.g. build-fuzz/bin/generator_fuzz -max_total_time=60
fuzz:
	@scripts/install-deps --fuzz
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON \
	  -DQUORVANE_UI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-fuzz -j$(JOBS)

bench: configure
	@cmake --build $(BUILD) -j$(JOBS)
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

format:
	@scripts/install-deps --format
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@scripts/install-deps --format
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

clean:
	@rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
