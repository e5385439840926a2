# The two set-up commands of the README:
#   make run    install what is missing, build, start the main program
#   make test   install what is missing, build, run every test
# SANITIZE=address (address + undefined behaviour) or SANITIZE=thread selects an
# instrumented build in its own folder. The thread-checked build runs the tests
# labelled `threads` (the suites whose code starts threads); LABEL=<label> picks
# another label, LABEL= every test, and CTEST_ARGS passes more to ctest.

SANITIZE ?=
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(if $(SANITIZE),$(SANITIZE),release)
CMAKE_FLAGS ?=
LABEL ?= $(if $(filter thread,$(SANITIZE)),threads)
CTEST_ARGS ?=

.PHONY: all run test build configure deps clean

all: build

deps:
	@scripts/install-packages

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DKORVANE_SANITIZE=$(SANITIZE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600 $(if $(LABEL),-L '^$(LABEL)$$') $(CTEST_ARGS)

run: build
	@if [ -x $(BUILD_DIR)/bin/torvane ]; then \
		exec $(BUILD_DIR)/bin/torvane; \
	else \
		echo "Everything is built, but the main program torvane does not exist yet: there is nothing to start."; \
	fi

clean:
	rm -rf build
