# make run: build ZIFRA (Release) and start it. make test: build with sanitizers and run every
# test, once with GCC and once with Clang (make test-gcc or make test-clang for one of them), then
# once more in a plain build without sanitizers (make test-plain).
# make fuzz: build the fuzzers with Clang and run each for FUZZ_SECONDS on its kept corpus.
# make install / uninstall (PREFIX, DESTDIR) and make deb call CMake's install rules and CPack.
.PHONY: run build test test-gcc test-clang test-plain fuzz bench format clean install uninstall deb pictures

BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_TEST_CLANG := build/test-clang
BUILD_TEST_PLAIN := build/test-plain
BUILD_FUZZ := build/fuzz
BUILD_DEB := build/deb
GCC_CXX := g++
CLANG_CXX := clang++-14
FUZZ_SECONDS ?= 30
JOBS := $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# $(call tests,build folder,compiler,sanitizers ON or OFF,X terminal suite ON or OFF)
define tests
	CXX=$(2) cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=Debug -DZIFRA_TESTS=ON -DZIFRA_SANITIZE=$(3) \
	  -DZIFRA_X11_TESTS=$(4) >/dev/null
	cmake --build $(1) -j $(JOBS)
	cd $(1) && ctest --output-on-failure -j $(JOBS)
endef

build:
	@./tools/check-build-deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: build
	./$(BUILD_RELEASE)/zifra

test: test-gcc test-clang test-plain

test-gcc:
	@./tools/check-build-deps --tests
	$(call tests,$(BUILD_TEST),$(GCC_CXX),ON,ON)

test-clang:
	@./tools/check-build-deps --tests --clang
	$(call tests,$(BUILD_TEST_CLANG),$(CLANG_CXX),ON,OFF)

# As a distribution would run the tests: no sanitizers, the C++ run-time linked in as shipped.
test-plain:
	@./tools/check-build-deps --tests
	$(call tests,$(BUILD_TEST_PLAIN),$(GCC_CXX),OFF,OFF)

fuzz:
	@./tools/check-build-deps --tests --clang
	CXX=$(CLANG_CXX) cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFRA_TESTS=ON \
	  -DZIFRA_SANITIZE=ON -DZIFRA_FUZZ=ON >/dev/null
	cmake --build $(BUILD_FUZZ) --target fuzzers -j $(JOBS)
	./fuzz/run $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS)

bench: build
	@./tools/check-build-deps --tests
	cmake -S . -B $(BUILD_RELEASE) -DZIFRA_BENCH=ON >/dev/null
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	./$(BUILD_RELEASE)/bench/idle_bench ./$(BUILD_RELEASE)/zifra
	./$(BUILD_RELEASE)/bench/screen_bench ./$(BUILD_RELEASE)/zifra
	./$(BUILD_RELEASE)/bench/frame_bytes_bench ./$(BUILD_RELEASE)/zifra

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_RELEASE) --prefix "$(PREFIX)"

uninstall:
	cmake -DMANIFEST=$(BUILD_RELEASE)/install_manifest.txt -DDESTDIR="$(DESTDIR)" -P cmake/uninstall.cmake

# Built with Debian's hardening flags, as a distribution would build it.
deb:
	@./tools/check-build-deps --package
	cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=None -DZIFRA_SOURCE_TREE_DATA=OFF \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build $(BUILD_DEB) -j $(JOBS)
	cd $(BUILD_DEB) && cpack -G DEB
	@ls $(BUILD_DEB)/*.deb

# Draws the screens in docs/ anew; the tests fail while they differ from what the program draws.
pictures:
	@./tools/check-build-deps --tests
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DZIFRA_TESTS=ON -DZIFRA_SANITIZE=ON >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS) --target screen_pictures
	./$(BUILD_TEST)/screen_pictures/screen_pictures write .

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
