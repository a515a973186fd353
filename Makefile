# The two everyday commands: `make run` and `make test`. Both first install the build tools a
# fresh machine lacks (scripts/install-build-tools.sh).
BUILD ?= build
JOBS ?= $(shell nproc)
SCRATCH ?= scratch
# ON in CI and in the developers' builds: warnings are errors there, never in a user's build.
WERROR ?= OFF
# A developer's build: optimized with debug information, and the tests (GoogleTest is installed
# by the tools step).
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXEL_TESTS=ON \
	-DBRIXEL_WERROR=$(WERROR) $(CMAKE_ARGS) >/dev/null

.PHONY: tools build run test bench clean

tools:
	@bash scripts/install-build-tools.sh

build: tools
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Copies the sample drawings to a scratch folder and starts KORVEN there as drive C:.
run: tools
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target programs
	rm -rf $(SCRATCH) && mkdir -p $(SCRATCH) && cp -r samples/. $(SCRATCH)/
	cd $(SCRATCH) && BRIXEL_DRIVES="C=$(CURDIR)/$(SCRATCH)" $(CURDIR)/$(BUILD)/bin/korven

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Builds the benchmarks and runs them: one table of figures (bench/CMakeLists.txt: adding one).
bench: tools
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target bench

clean:
	rm -rf $(BUILD) $(SCRATCH)
