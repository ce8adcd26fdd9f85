# Two commands do everything on a fresh Debian 12 machine:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
#   make fuzz   builds the fuzz targets and runs each FUZZ_SECONDS (default 60)
JOBS := $(shell nproc)

FUZZ_SECONDS ?= 60

.PHONY: play test build bench fuzz clean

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

fuzz: build
	./scripts/run-fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
