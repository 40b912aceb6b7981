# Set-up, demo and tests for a fresh Debian 12 machine.
#   make demo   installs what is missing, builds (Release) and runs the demo
#   make test   installs what is missing, checks the sources' formatting,
#               builds and runs every test, then again with AddressSanitizer
#               and UndefinedBehaviorSanitizer (clang), runs the
#               settings-stream fuzzer for FUZZ_SECONDS and the threads test
#               under ThreadSanitizer (clang)
#   make format formats every C and C++ source with .clang-format

BUILD     ?= build
ASAN      ?= build-asan
TSAN      ?= build-tsan
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 30
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES  := cmake make g++ clang clang-format pkg-config libfftw3-dev libsndfile1-dev libcairo2-dev \
             fonts-liberation libcli11-dev libgtest-dev libbenchmark-dev \
             lv2-dev liblilv-dev lilv-utils sordi \
             libx11-dev libxtst-dev xvfb jalv
HOST      := $(BUILD)/host/tarvex-host
EXAMPLE   := $(BUILD)/examples/noise.wav

SOURCES    = $(shell find bench core design designlib dsp fuzz host hostkit include lv2 module platform \
               response tests tools ui \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \))

.PHONY: deps build demo test test-release test-asan test-tsan format format-check bench install-lv2 clean

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

DEMO_SPEC := --family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --apass 1 --astop 60

demo: build
	$(HOST) info
	$(HOST) preset save $(BUILD)/bandpass.vrl $(DEMO_SPEC)
	$(HOST) design --preset $(BUILD)/bandpass.vrl
	$(HOST) process $(EXAMPLE) $(BUILD)/noise-bandpass.wav --preset $(BUILD)/bandpass.vrl
	$(HOST) screenshot --preset $(BUILD)/bandpass.vrl --view --out $(BUILD)/dialog.png
	$(HOST) response --preset $(BUILD)/bandpass.vrl --out $(BUILD)/response.png
	@echo "Filtered example: $(BUILD)/noise-bandpass.wav   dialog with its plot: $(BUILD)/dialog.png"
	@echo "Response figure: $(BUILD)/response.png"

test: format-check test-release test-asan test-tsan

format: deps
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "format-check: every source follows .clang-format"

# The tests' builds treat every warning as an error; the Release one also
# builds the benchmarks, so they keep compiling.
test-release: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVIRELANCE_WERROR=ON -DVIRELANCE_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The sanitizer build uses clang so the same build also makes the libFuzzer
# target; the fuzzer works on a copy of the seed corpus, inside a scratch
# folder, because a loaded stream with "save coeffs" set writes the
# coefficient file to the path it carries. Suppression statistics are not
# printed: tests read what tarvex-host prints.
test-asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELANCE_FUZZ=ON -DVIRELANCE_BENCH=OFF -DVIRELANCE_WERROR=ON
	cmake --build $(ASAN) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)
	rm -rf $(ASAN)/fuzz-corpus $(ASAN)/fuzz-work && cp -r fuzz/corpus $(ASAN)/fuzz-corpus && mkdir $(ASAN)/fuzz-work
	@echo "settings fuzzer: $(FUZZ_SECONDS) s on a copy of fuzz/corpus"
	@cd $(ASAN)/fuzz-work && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 $(abspath $(ASAN))/fuzz/settings_fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(abspath $(ASAN))/fuzz-corpus > fuzz.log 2>&1 \
	  || { tail -n 60 fuzz.log; echo "settings fuzzer failed: $(abspath $(ASAN))/fuzz-work/fuzz.log"; exit 1; }
	@echo "settings fuzzer: no failure in $$(sed -n 's/^stat::number_of_executed_units: *//p' $(ASAN)/fuzz-work/fuzz.log) runs (log: $(ASAN)/fuzz-work/fuzz.log)"

# The threads test (an audio thread processing while the window thread
# redesigns) under ThreadSanitizer. Only that test and the layers it links
# are built. The runtime's address-space layout needs ASLR limited on some
# kernels, so the test runs under `setarch -R` when that is available; every
# report fails the run.
TSAN_RUN := $(shell setarch -R true >/dev/null 2>&1 && echo setarch -R)
test-tsan: deps
	CC=clang CXX=clang++ cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELANCE_TSAN=ON -DVIRELANCE_BENCH=OFF -DVIRELANCE_WERROR=ON
	cmake --build $(TSAN) -j$(JOBS) --target test_threads
	rm -rf $(TSAN)/threads-work && mkdir $(TSAN)/threads-work
	cd $(TSAN)/threads-work && TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1" \
	  $(TSAN_RUN) $(abspath $(TSAN))/tests/test_threads

# Copies the LV2 bundle to $(LV2_INSTALL_DIR), or ~/.lv2 when it is not set.
install-lv2: build
	LV2_INSTALL_DIR="$(LV2_INSTALL_DIR)" cmake --build $(BUILD) --target install-lv2

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVIRELANCE_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN)
