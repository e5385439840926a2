# The two set-up commands of the README:
#   make run    install what is missing, build, start the main program
#   make test   install what is missing, build, run every test
# SANITIZE=address (address + undefined behaviour) or SANITIZE=thread selects an
# instrumented build in its own folder.

SANITIZE ?=
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(if $(SANITIZE),$(SANITIZE),release)
CMAKE_FLAGS ?=

.PHONY: all run test build configure deps clean

all: build

deps:
	@scripts/install-packages

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DKORVANE_SANITIZE=$(SANITIZE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

run: build
	@if [ -x $(BUILD_DIR)/bin/torvane ]; then \
		exec $(BUILD_DIR)/bin/torvane; \
	else \
		echo "Everything is built, but the main program torvane does not exist yet: there is nothing to start."; \
	fi

clean:
	rm -rf build
