# make run: build ZIFRA (Release) and start it. make test: build with sanitizers and run every test.
# make install / uninstall (PREFIX, DESTDIR) and make deb call CMake's install rules and CPack.
.PHONY: run build test bench format clean install uninstall deb pictures

BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_DEB := build/deb
JOBS := $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

build:
	@./tools/check-build-deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: build
	./$(BUILD_RELEASE)/zifra

test:
	@./tools/check-build-deps --tests
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DZIFRA_TESTS=ON -DZIFRA_SANITIZE=ON >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: build
	@./tools/check-build-deps --tests
	cmake -S . -B $(BUILD_RELEASE) -DZIFRA_BENCH=ON >/dev/null
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	./$(BUILD_RELEASE)/bench/idle_bench ./$(BUILD_RELEASE)/zifra

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_RELEASE) --prefix "$(PREFIX)"

uninstall:
	cmake -DMANIFEST=$(BUILD_RELEASE)/install_manifest.txt -DDESTDIR="$(DESTDIR)" -P cmake/uninstall.cmake

# Built with Debian's hardening flags, as a distribution would build it.
deb:
	@./tools/check-build-deps --package
	cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=None \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build $(BUILD_DEB) -j $(JOBS)
	cd $(BUILD_DEB) && cpack -G DEB
	@ls $(BUILD_DEB)/*.deb

# Draws the screens in docs/ anew; the tests fail while they differ from what the program draws.
pictures:
	@./tools/check-build-deps --tests
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DZIFRA_TESTS=ON -DZIFRA_SANITIZE=ON >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS) --target screen_pictures
	./$(BUILD_TEST)/screen_pictures/screen_pictures write docs

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
