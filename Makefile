# Wrapper around CMake presets. `make play` and `make test` install any missing
# Debian packages first (scripts/install-deps.sh).
JOBS ?= $(shell nproc)
BUILD := build
BIN := $(BUILD)/torvik-drive

.PHONY: all deps configure build test play bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake --preset default

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build --preset default -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	ctest --preset default -j $(JOBS)

play: deps
	@$(MAKE) --no-print-directory build
	@bash tools/play.sh $(BIN) $(ARGS)

bench: deps
	@$(MAKE) --no-print-directory build
	@bash tools/run-benches.sh $(BUILD)

clean:
	rm -rf $(BUILD)
