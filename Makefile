# Set-up, demo and tests for a fresh Debian 12 machine.
#   make demo   installs what is missing, builds (Release) and runs the demo
#   make test   installs what is missing, checks the sources' formatting,
#               builds and runs every test, then again with AddressSanitizer
#               and UndefinedBehaviorSanitizer (clang), runs the
#               settings-stream fuzzer for FUZZ_SECONDS and the threads test
#               under ThreadSanitizer (clang), then the host, live-window,
#               LV2 bundle and install tests from a copy of the tree at a
#               path with a space and capitals
#   make format formats every C and C++ source with .clang-format
#   make deps   installs the Debian packages below that are missing; only
#               deps, demo and test install anything (build, format and
#               bench expect the packages to be there)

BUILD     ?= build
ASAN      ?= build-asan
TSAN      ?= build-tsan
PATHS     ?= build-paths
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 30
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES  := cmake make g++ clang clang-format pkg-config libfftw3-dev libsndfile1-dev libcairo2-dev \
             fonts-liberation libcli11-dev libgtest-dev libbenchmark-dev \
             lv2-dev liblilv-dev lilv-utils sordi \
             libx11-dev libxtst-dev xvfb jalv sox \
             python3-dev pybind11-dev python3-pybind11 python3-numpy python3-scipy python3-pytest \
             python3-distributed
HOST      := $(BUILD)/host/tarvex-host
EXAMPLE   := $(BUILD)/examples/noise.wav

# Every C and C++ source git knows of (tracked, or new and not ignored), so
# no folder escapes the format check.
SOURCES    = $(or $(wildcard $(shell git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' 2>/dev/null)), \
               $(error no C or C++ sources found: the format targets list them with git ls-files))

.PHONY: deps build demo test test-release test-asan test-tsan test-paths test-hosts format format-check bench install-lv2 clean

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

build:
	cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release
	cmake --build "$(BUILD)" -j$(JOBS)

DEMO_SPEC := --family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --apass 1 --astop 60

demo: deps
	$(MAKE) --no-print-directory build
	"$(HOST)" info
	"$(HOST)" preset save "$(BUILD)/bandpass.vrl" $(DEMO_SPEC)
	"$(HOST)" design --preset "$(BUILD)/bandpass.vrl"
	"$(HOST)" process "$(EXAMPLE)" "$(BUILD)/noise-bandpass.wav" --preset "$(BUILD)/bandpass.vrl"
	"$(HOST)" screenshot --preset "$(BUILD)/bandpass.vrl" --view --out "$(BUILD)/dialog.png"
	"$(HOST)" response --preset "$(BUILD)/bandpass.vrl" --out "$(BUILD)/response.png"
	@echo "Filtered example: $(BUILD)/noise-bandpass.wav   dialog with its plot: $(BUILD)/dialog.png"
	@echo "Response figure: $(BUILD)/response.png"

test: format-check test-release test-asan test-tsan test-paths

# The plugins in real hosts, where they are installed (never part of
# make test): an Ardour 7 session whose export must follow automation and
# repeat, and the same session played in real time (threaded worker) must
# follow it too (Debian: ardour; skipped without it).
test-hosts: build
	lv2/hosts/ardour-session.sh "$(BUILD)"
	lv2/hosts/ardour-playback.sh "$(BUILD)"

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "format-check: every source follows .clang-format"

# The tests' builds treat every warning as an error; the Release one also
# builds the benchmarks, so they keep compiling.
test-release: deps
	cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release -DVIRELANCE_WERROR=ON -DVIRELANCE_BENCH=ON
	cmake --build "$(BUILD)" -j$(JOBS)
	ctest --test-dir "$(BUILD)" --output-on-failure -j$(JOBS)

# The sanitizer build uses clang so the same build also makes the libFuzzer
# target. The fuzzer runs inside a scratch folder of that build, which the
# script checks is the only place it wrote: a loaded stream with "save
# coeffs" set names a coefficient file, and the target points it into that
# folder. Suppression statistics are not printed: tests read what
# tarvex-host prints. The sanitizers' option parser ends a value at a space
# unless it is quoted.
test-asan: deps
	CC=clang CXX=clang++ cmake -S . -B "$(ASAN)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELANCE_FUZZ=ON -DVIRELANCE_BENCH=OFF -DVIRELANCE_WERROR=ON
	cmake --build "$(ASAN)" -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions='$(CURDIR)/tests/lsan.supp':print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir "$(ASAN)" --output-on-failure -j$(JOBS)
	fuzz/run-fuzzer.sh "$(ASAN)" $(FUZZ_SECONDS)

# The threads test (an audio thread processing while the window thread
# redesigns) under ThreadSanitizer. Only that test and the layers it links
# are built. The runtime's address-space layout needs ASLR limited on some
# kernels, so the test runs under `setarch -R` when that is available; every
# report fails the run, except those inside Cairo's own calls
# (tests/tsan.supp says why).
TSAN_RUN := $(shell setarch -R true >/dev/null 2>&1 && echo setarch -R)
test-tsan: deps
	CC=clang CXX=clang++ cmake -S . -B "$(TSAN)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELANCE_TSAN=ON -DVIRELANCE_BENCH=OFF -DVIRELANCE_WERROR=ON
	cmake --build "$(TSAN)" -j$(JOBS) --target test_threads
	rm -rf "$(TSAN)/threads-work" && mkdir "$(TSAN)/threads-work"
	cd "$(TSAN)/threads-work" && TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions='$(CURDIR)/tests/tsan.supp'" \
	  $(TSAN_RUN) "$(abspath $(TSAN))/tests/test_threads"

# The tests that run programs, name files and install, from a copy of the
# tree where a user might have checked it out ("New Comer/Virelance"), built
# in "Build Output" beside it: every path they pass holds a space and
# capitals. The copy is made afresh (times kept, so the build there is
# incremental); only the programs of those tests are built, and without
# optimisation, which compiles faster than the tests then run slower.
PATHS_HOME := $(PATHS)/New Comer
test-paths: deps
	rm -rf "$(PATHS_HOME)/Virelance" && mkdir -p "$(PATHS_HOME)/Virelance"
	tar -cf - --exclude=./.git --exclude='./build*' --exclude='./$(BUILD)' --exclude='./$(ASAN)' \
	  --exclude='./$(TSAN)' --exclude='./$(PATHS)' --exclude=./notes . | tar -xf - -C "$(PATHS_HOME)/Virelance"
	cmake -S "$(PATHS_HOME)/Virelance" -B "$(PATHS_HOME)/Build Output" -DCMAKE_BUILD_TYPE=None -DVIRELANCE_BENCH=OFF -DVIRELANCE_PYTHON=OFF \
	  -DVIRELANCE_WERROR=ON > /dev/null
	cmake --build "$(PATHS_HOME)/Build Output" -j$(JOBS) --target test_host test_live test_lv2_plugin test_lv2_builds virelance_lv2_ui virelance-design
	ctest --test-dir "$(PATHS_HOME)/Build Output" -L '^(host|live|bundle|install)$$' --output-on-failure -j$(JOBS)
	rm -rf "$(PATHS_HOME)/Lv2 Plugins"
	LV2_INSTALL_DIR="$$(cd "$(PATHS_HOME)" && pwd)/Lv2 Plugins" cmake --build "$(PATHS_HOME)/Build Output" --target install-lv2 > /dev/null
	test -f "$(PATHS_HOME)/Lv2 Plugins/virelance.lv2/manifest.ttl" && echo "test-paths: install-lv2 copied the bundle into a folder with a space"

# Copies the LV2 bundle to $(LV2_INSTALL_DIR), or ~/.lv2 when it is not set.
install-lv2: build
	LV2_INSTALL_DIR="$(LV2_INSTALL_DIR)" cmake --build "$(BUILD)" --target install-lv2

bench:
	cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release -DVIRELANCE_BENCH=ON
	cmake --build "$(BUILD)" -j$(JOBS)
	@for b in "$(BUILD)"/bench/*_bench; do echo "== $$b"; "$$b"; done
	@for b in bench/python/*_bench.py; do echo "== $$b"; PYTHONPATH="$(BUILD)/python" /usr/bin/python3 "$$b"; done

clean:
	rm -rf "$(BUILD)" "$(ASAN)" "$(TSAN)" "$(PATHS)"
