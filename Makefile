# make run: build ZIFRA (Release) and start it. make test: build with sanitizers and run every test.
.PHONY: run build test bench format clean

BUILD_RELEASE := build/release
BUILD_TEST := build/test
JOBS := $(shell nproc 2>/dev/null || echo 2)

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
