# Entry points. Each installs what it needs first (scripts/install-deps is idempotent).
.PHONY: all deps build run test test-fast test-release fuzz fuzz-smoke bench dist clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

all: build

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# Plays the bundled sample card; without a display it renders it headless.
run: build
	@bash scripts/run-sample build/default

# The whole test suite on the default build, then under ASan/UBSan (one line
# per test, skips with their reasons), then each fuzz target briefly on its
# corpus (one line per target).
test: deps
	@echo "build: default"
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) -- --quiet
	@bash scripts/run-tests default -j $(JOBS)
	@echo "build: asan"
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) -- --quiet
	@bash scripts/run-tests asan -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

test-fast: build
	@bash scripts/run-tests default -j $(JOBS)

# The whole test suite on a Release (-O3) build.
test-release: deps
	@echo "build: release"
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) -- --quiet
	@bash scripts/run-tests release -j $(JOBS)

fuzz: deps
	@echo "build: fuzz"
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) -- --quiet

fuzz-smoke: fuzz
	@bash scripts/fuzz-smoke build/fuzz $(FUZZ_SECONDS)

bench: build
	@bash scripts/run-bench build/default

# The distribution folder dist/vorlin: install, install.dat and the
# compressed files it installs (see README, "Installing Vorlin").
dist: build
	@bash scripts/make-dist build/default dist/vorlin

clean:
	rm -rf build
