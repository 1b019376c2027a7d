# Two entry points for people: `make play` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: play test

play:
	@scripts/setup
	@$(MAKE) --no-print-directory _build
	./$(BUILD_DIR)/flaskwise $(ARGS)

test:
	@scripts/setup
	@$(MAKE) --no-print-directory _build
	ctest --test-dir $(BUILD_DIR) -j$(JOBS) --output-on-failure

.PHONY: _build
_build:
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then cmake -S . -B $(BUILD_DIR) $(GENERATOR); fi
	cmake --build $(BUILD_DIR) -j$(JOBS)
