# Wrapper around CMake presets. `make play` and `make test` install any missing
# Debian packages first (scripts/install-deps.sh).
JOBS ?= $(shell nproc)
BUILD := build
BIN := $(BUILD)/torvik-drive

.PHONY: all deps configure build test play bench sanitize fuzz clean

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

# ASan + UBSan build of everything; runs the test suite and levels 1-3 headless.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	@bash tools/sanitize.sh build-sanitize $(JOBS)

# The fuzz targets under the sanitizers, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS) --target fuzz_script fuzz_store fuzz_content
	@bash tools/run-fuzz.sh build-sanitize $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-sanitize
