# Two entry points for people: `make play` and `make test`.
# `make play` builds the game and its bundles only; `make test` builds the rest.
# Both configure the developer build (no build type named: warnings are errors).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: play test _configure

play: _configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target flaskwise
	./$(BUILD_DIR)/flaskwise $(ARGS)

test: _configure
	cmake --build $(BUILD_DIR) -j$(JOBS)
	ctest --test-dir $(BUILD_DIR) -j$(JOBS) --output-on-failure

_configure:
	@scripts/setup
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then cmake -S . -B $(BUILD_DIR) $(GENERATOR); fi
