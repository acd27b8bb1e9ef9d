# Front door: `make play` and `make test` set up, build and run everything.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
ARGS ?=
PREFIX ?= /usr/local
# Without a display, tests that draw get a virtual one (CI, a terminal over ssh).
DISPLAY_RUN = bash $(CURDIR)/scripts/with-display.sh

.PHONY: all setup build play test test-asan bench install format check clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_WERROR=$(WERROR)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/vantora $(ARGS)

test: build
	cd $(BUILD) && $(DISPLAY_RUN) ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVANTORA_SANITIZE=ON -DVANTORA_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 $(DISPLAY_RUN) ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/vantora_bench

# DESTDIR stages the tree for a package, as usual.
install: build
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The house checks alone (they also run in `make test`): include layers, format, clang-tidy on changed files.
check: build
	cd $(BUILD) && ctest --output-on-failure -R '^house_'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
