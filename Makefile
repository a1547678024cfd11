# Brisel: build, run and test. Every target installs what it needs first (make setup).
# The folders are those of CMakePresets.json: release, dev (sanitizers, warnings as errors), fuzz.
BUILD_DIR = build
DEV_DIR   = build-dev
FUZZ_DIR  = build-fuzz
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX    ?= /usr/local

# Debian packages the build, the tests and the tools they call need.
PACKAGES = build-essential cmake ninja-build pkg-config zlib1g-dev libxml2-dev libzip-dev \
           qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql libqt6svg6 libsqlite3-dev \
           postgresql qt6-translations-l10n \
           libgtest-dev libgmock-dev libbenchmark-dev \
           clang libclang-rt-14-dev \
           libwmf-bin ghostscript poppler-utils xvfb xauth imagemagick fonts-dejavu-core \
           desktop-file-utils appstream shared-mime-info groff-base \
           mdbtools mdbtools-dev \
           ccache

# ccache (set in the presets) shares compiled objects between clones and between builds.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: setup build build-dev run install uninstall test test-dev bench fuzz fuzz-minimise clean

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "installing:" $$missing; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    $(SUDO) apt-get install -y -q $$missing || { $(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q $$missing; }; \
	fi

$(BUILD_DIR)/build.ninja: | setup
	cmake --preset release

$(DEV_DIR)/build.ninja: | setup
	cmake --preset dev

build: setup $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-dev: setup $(DEV_DIR)/build.ninja
	cmake --build $(DEV_DIR) -j $(JOBS)

# brisel starts in its own folder: the default data folders are made below the working folder.
run: build
	cd $(BUILD_DIR)/bin && ./brisel

# Installs into PREFIX (default /usr/local), below DESTDIR when given (a package's staging folder).
# Without DESTDIR the desktop's caches learn the new file types, menu entry and icon at once.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then $(DESKTOP_CACHES); fi

# Removes every file the last install wrote: CMake's install manifest names them without DESTDIR.
uninstall:
	@test -f $(BUILD_DIR)/install_manifest.txt || { echo "nothing installed from $(BUILD_DIR)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD_DIR)/install_manifest.txt | xargs -d '\n' rm -f
	@rmdir "$(DESTDIR)$(PREFIX)/share/brisel" 2>/dev/null || true
	@if [ -z "$(DESTDIR)" ]; then $(DESKTOP_CACHES); fi

DESKTOP_CACHES = update-mime-database "$(PREFIX)/share/mime" 2>/dev/null; \
                 update-desktop-database -q "$(PREFIX)/share/applications" 2>/dev/null; \
                 gtk-update-icon-cache -q -t "$(PREFIX)/share/icons/hicolor" 2>/dev/null; true

# The whole suite, fuzz replays included, in the release build and again in the dev build
# (Debug, AddressSanitizer and UBSan, warnings as errors); test-dev runs the second alone.
test: build build-dev
	ctest --preset release -j $(JOBS)
	ctest --preset dev -j $(JOBS)

test-dev: build-dev
	ctest --preset dev -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

# libFuzzer builds with clang; each target runs FUZZ_SECONDS on its corpus.
fuzz: setup
	cmake --preset fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for f in $(FUZZ_DIR)/bin/*_fuzzer; do \
	    name=$$(basename $$f _fuzzer); mkdir -p fuzz/corpus/$$name; \
	    echo "== $$name"; $$f -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	        -artifact_prefix=$(FUZZ_DIR)/ fuzz/corpus/$$name || exit 1; \
	done

# Shrinks each corpus to a smallest set of inputs with the same coverage (libFuzzer's set-cover
# merge); hand-written seeds, the files whose names are not content hashes, are always kept.
fuzz-minimise: setup
	cmake --preset fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for f in $(FUZZ_DIR)/bin/*_fuzzer; do \
	    name=$$(basename $$f _fuzzer); corpus=fuzz/corpus/$$name; kept=$$(mktemp -d); \
	    $$f -set_cover_merge=1 $$kept $$corpus 2>/dev/null || exit 1; \
	    find $$corpus -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} $$kept/ \; ; \
	    echo "== $$name: $$(ls $$corpus | wc -l) -> $$(ls $$kept | wc -l) files"; \
	    rm -rf $$corpus && mv $$kept $$corpus && chmod 755 $$corpus; \
	done

clean:
	rm -rf $(BUILD_DIR) $(DEV_DIR) $(FUZZ_DIR)
