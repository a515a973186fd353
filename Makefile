# The two everyday commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
SCRATCH ?= scratch

.PHONY: build run test clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Copies the sample drawings to a scratch folder and starts KORVEN there as drive C:.
run:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target programs
	rm -rf $(SCRATCH) && mkdir -p $(SCRATCH) && cp -r samples/. $(SCRATCH)/
	cd $(SCRATCH) && BRIXEL_DRIVES="C=$(CURDIR)/$(SCRATCH)" $(CURDIR)/$(BUILD)/bin/korven

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SCRATCH)
