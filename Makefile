# Front door of the suite: `make demo` and `make test` do all the set-up.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES   := cmake g++ make libgtest-dev libbenchmark-dev strace

.PHONY: all deps configure programs build demo test bench asan-test clean

all: build

# Installs the Debian packages the build needs when one is missing.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && apt-get install -y $$missing; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

# The ten programs of the suite, the only targets the demo needs.
PROGRAMS   := VASKEL0 VASKEL1 VASKEL2 BALFLOW DORNAVE KVARNIS KONCRT STRUCRT SKELDA8 SKELDA9

# The build's own output goes to a log, shown only when a step fails.
configure: deps
	@mkdir -p $(BUILD)
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >$(BUILD)/configure.log 2>&1 \
	  || { cat $(BUILD)/configure.log; exit 1; }

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS) >$(BUILD)/build.log 2>&1 \
	  || { cat $(BUILD)/build.log; exit 1; }

build: configure
	@cmake --build $(BUILD) -j $(JOBS) >$(BUILD)/build.log 2>&1 \
	  || { cat $(BUILD)/build.log; exit 1; }

demo: programs
	@examples/run-demo.sh $(BUILD)/bin

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The record library's times beside gfortran's for the same layouts; not a test.
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks >$(BUILD)/bench-build.log 2>&1 \
	  || { cat $(BUILD)/bench-build.log; exit 1; }
	@tests/bench/run-bench.sh $(BUILD)

# The whole test suite again under AddressSanitizer and UBSan.
asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
