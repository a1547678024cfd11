# Brisel: build, run and test. Every target installs what it needs first (make setup).
BUILD_DIR ?= build
FUZZ_DIR  ?= build-fuzz
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# Debian packages the build, the tests and the tools they call need.
PACKAGES = build-essential cmake ninja-build pkg-config zlib1g-dev \
           qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql libqt6svg6 libsqlite3-dev \
           postgresql \
           libgtest-dev libgmock-dev libbenchmark-dev \
           clang libclang-rt-14-dev \
           libwmf-bin ghostscript poppler-utils xvfb xauth imagemagick fonts-dejavu-core \
           ccache

# ccache shares compiled objects between clones of the project on one machine.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
LAUNCHER = -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: setup build run test bench fuzz clean

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "installing:" $$missing; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    $(SUDO) apt-get install -y -q $$missing || { $(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q $$missing; }; \
	fi

$(BUILD_DIR)/build.ninja: | setup
	cmake -S . -B $(BUILD_DIR) -G Ninja $(LAUNCHER)

build: setup $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# brisel starts in its own folder: the default data folders are made below the working folder.
run: build
	cd $(BUILD_DIR)/bin && ./brisel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

# libFuzzer builds with clang; each target runs FUZZ_SECONDS on its corpus.
fuzz: setup
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja $(LAUNCHER) -DBRISEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for f in $(FUZZ_DIR)/bin/*_fuzzer; do \
	    name=$$(basename $$f _fuzzer); mkdir -p fuzz/corpus/$$name; \
	    echo "== $$name"; $$f -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	        -artifact_prefix=$(FUZZ_DIR)/ fuzz/corpus/$$name || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
