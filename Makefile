# The two commands of the README:
#   make run    builds and starts the game
#   make test   builds and runs every test
# Both first install the Debian packages listed in tools/debian-packages.txt when any is missing.

JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: run test test-asan test-shuffled build configure deps bench format format-check clean

deps:
	@tools/install-deps.sh

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game and its packaged assets: the tests and benchmarks are built by make test / make bench.
run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target rivertown
	./build/$(PRESET)/app/rivertown $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	$(MAKE) test PRESET=asan

# Every test program once more in a shuffled order, so no test leans on another's leftovers.
test-shuffled: build
	@set -e; for t in build/$(PRESET)/tests/test_*; do \
	  [ -x "$$t" ] || continue; \
	  echo "shuffled: $$t"; "$$t" --gtest_shuffle --gtest_brief=1; \
	done

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	find logger engine platform game app tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

format-check:
	find logger engine platform game app tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf build
