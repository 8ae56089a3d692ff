# The two commands of the README:
#   make run    builds and starts the game
#   make test   builds and runs every test
# Both first install the Debian packages listed in tools/debian-packages.txt when any is missing.

JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: run test test-asan build deps bench format clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/app/rivertown $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	$(MAKE) test PRESET=asan

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	find logger engine platform game app tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
