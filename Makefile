# The two entry points for a fresh machine: `make run` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
PACK    ?= $(BUILD)/asset-pack
ASSETS_URL ?= file://$(abspath $(PACK))/zibozabo/files/dial-lessons/assets/
ARGS    ?=
PREFIX  ?= /usr/local

.PHONY: deps configure build test run pack bench fuzz install package clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 300

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; the first report of either
# stops its test and fails the run. Tests that measure their own memory (label measures-memory) stay out.
SAN_BUILD ?= build-asan
SAN_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" \
	       -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target zibozabo runtime_tests app_tests
	cd $(SAN_BUILD) && ZZ_PACK_BUILD_DIR=$(abspath $(BUILD)) \
	  ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 600 -LE measures-memory

pack: build
	@if [ -x tools/build-asset-pack ]; then tools/build-asset-pack --binary $(BUILD)/zibozabo $(PACK); fi

run: pack
	$(BUILD)/zibozabo --assets-url $(ASSETS_URL) $(ARGS)

# Installs under PREFIX (the asset pack included); `make package` makes build/zibozabo_VERSION_ARCH.deb.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# The libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer (not part of test).
FUZZ_BUILD ?= build-fuzz
fuzz:
	@bash scripts/install-deps fuzz/debian-packages.txt
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
