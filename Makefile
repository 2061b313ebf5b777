# Two entry points: `make run` builds and starts Kz40, `make test` builds and runs the tests.
# `make sanear` runs the tests under AddressSanitizer and UBSan in a tree of its own (tools/sanear.sh).
BUILD ?= build
BUILD_SAN ?= build-san
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# Tests at once: twice the cores, as the screen tests spend most of their
# time waiting on their X server and window manager, not on a core.
PRUEBAS ?= $(shell echo $$(( $$(nproc) * 2 )))

.PHONY: run test build deps configure clean sanear

run: build
	./$(BUILD)/app/Kz40

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(PRUEBAS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

sanear: deps
	BUILD=$(BUILD_SAN) JOBS=$(JOBS) sh tools/sanear.sh

deps:
	@sh tools/instala-dependencias.sh deps/debian.txt

clean:
	rm -rf $(BUILD)
