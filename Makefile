# Two commands do everything on a fresh Debian 12 machine:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
JOBS := $(shell nproc)

.PHONY: play test build bench clean

build:
	./scripts/install-deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS)

play: build
	./build/vantrel

test:
	./scripts/run-tests.sh

bench: build
	./build/vantrel_benchmarks

clean:
	rm -rf build build-asan
