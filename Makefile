# Front door: the real build is CMake; these targets install what is
# missing, build, and run.
MAKEFLAGS += --no-print-directory
BUILD    ?= build
ASAN     ?= build-asan
FUZZ     ?= build-fuzz
# Seconds each fuzz target runs: briefly in every test run, longer on request.
FUZZ_SECONDS ?= 5
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build test test-asan fuzz fuzz-build demo run screenshot bench install package clean

all: build

deps:
	@bash scripts/install-deps.sh

# Configured with the tests every time: a folder the demo configured
# without them gets them now.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DWENDLOW_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Every test, then the unit and window tests again under the sanitizers, then
# each fuzz target for a few seconds.
test: build
	cd $(BUILD) && ctest --output-on-failure -j 2
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DWENDLOW_SANITIZE=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -L sanitize

fuzz-build: deps
	cmake -S . -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDLOW_FUZZ=ON -DWENDLOW_TESTS=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_instellingen fuzz_cliopties fuzz_itm

# `make fuzz FUZZ_SECONDS=600` for a longer run; findings land in $(FUZZ)/vondsten.
fuzz: fuzz-build
	@mkdir -p $(FUZZ)/vondsten
	@for doel in instellingen cliopties itm; do \
	  mkdir -p $(FUZZ)/corpus/$$doel; \
	  echo "fuzz_$$doel: $(FUZZ_SECONDS) s"; \
	  $(FUZZ)/bin/fuzz_$$doel -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 \
	    -artifact_prefix=$(FUZZ)/vondsten/ $(FUZZ)/corpus/$$doel tests/fuzz/corpus/$$doel \
	    2>$(FUZZ)/$$doel.log || { tail -30 $(FUZZ)/$$doel.log; exit 1; }; \
	done

# Only what the demo runs: the program, the command line, the simulator,
# its stand-ins and the sample firmware (make test builds the rest).
DEMO_TARGETS = Wendlow wendlow-cli jlinksim JLinkGDBServer JLinkSWOViewer demo_firmware

demo:
	@bash scripts/install-deps.sh --demo
	@echo "demo: building the program, the simulator and the sample firmware (not the tests)"
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DWENDLOW_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	@bash scripts/wendlow-demo --build $(BUILD) $(BUILD)/demo

run: build
	$(BUILD)/bin/Wendlow

screenshot: build
	@bash scripts/screenshot.sh $(BUILD) $(BUILD)/screenshot.png

bench: build
	@bash bench/run.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# build/wendlow_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
