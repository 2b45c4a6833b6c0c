# Pellicor: `make run` starts the program, `make test` runs every test.
# Both install the Debian packages the build needs first.

BUILD   ?= build
JOBS    ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libqt6svg6 \
  libemf2svg-dev libsndfile1-dev fonts-liberation2 qt6-translations-l10n \
  libgtest-dev libgmock-dev libbenchmark-dev qt6-image-formats-plugins \
  dbus-daemon chromium chromium-driver python3-selenium

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test check bench clean

all: build

# Further targets (install, packaging, fuzzing, sanitizers) live in mk/*.mk;
# they may add packages to PACKAGES and steps to TEST_EXTRA.
TEST_EXTRA :=
-include mk/*.mk

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if ! getent hosts localhost >/dev/null; then \
	  echo "Adding localhost to /etc/hosts (the browser's driver reaches the browser by that name)"; \
	  echo "127.0.0.1 localhost" | $(SUDO) tee -a /etc/hosts >/dev/null; \
	fi; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  export DEBIAN_FRONTEND=noninteractive; \
	  $(SUDO) apt-get install -y -q --no-install-recommends $$missing \
	    || { $(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q --no-install-recommends $$missing; }; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/pellicor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@for step in $(TEST_EXTRA); do $(MAKE) --no-print-directory $$step || exit 1; done

# The edit-and-test loop: rebuilds what the plain suite needs and runs it,
# without the sanitizer and fuzzing steps of make test.
check: configure
	cmake --build $(BUILD) -j $(JOBS) --target pellicor_core_tests pellicor_gui_tests pellicor_web_page_maker
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/pellicor_bench

clean:
	rm -rf $(BUILD)
