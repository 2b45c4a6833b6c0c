# Robustness: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the libFuzzer targets of fuzz/.
#   make fuzz                 fuzz each target for FUZZ_SECONDS (default 60)
#   make sanitize-test        the tests built with the sanitizers  (part of make test)
#   make fuzz-regression      each fuzz target on its corpus only  (part of make test)

# clang and libFuzzer's run-time; llvm brings llvm-symbolizer, which the
# sanitizers need to name functions (and the suppressions to match them).
PACKAGES += clang libclang-rt-14-dev llvm

# One build with clang serves both: the libraries carry the sanitizers and
# the fuzzer's coverage, the tests and the fuzz targets link them. Coverage
# without the fuzzer is a few counters more, and one build less to wait for.
FUZZ_BUILD   ?= build-sanitize
FUZZ_SECONDS ?= 60
# document and calculator are the show logic and the calculator without any
# window; show drives the whole editor.
FUZZ_TARGETS := show picture sound document calculator

SANITIZER_DIR := $(CURDIR)/fuzz/sanitizers
# Any report fails the run. Leaks are reported except those that the
# suppression file puts down to Qt and the system libraries. Where each block
# was allocated is found by the quick unwinder, which follows frame pointers:
# the program's own frames and the library function that called malloc are
# always there, which is what the suppressions match, at a third of the time
# of the full unwinder at every allocation (the suite under sanitizers, the
# show target over its corpus). To see a leak's whole stack through Qt, run
# again with SANITIZER_UNWIND=:fast_unwind_on_malloc=0 .
SANITIZER_UNWIND ?= :fast_unwind_on_malloc=1
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1$(SANITIZER_UNWIND):detect_stack_use_after_return=1:check_initialization_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(SANITIZER_DIR)/lsan.supp:print_suppressions=0

# The targets without windows link no Qt and allocate at every step. They keep
# no allocation stacks at all (a third of their time), and hold freed memory
# back in a small quarantine (a use after free is still caught while the next few megabytes
# are allocated; the default 256 MB made every allocation slow). To see where
# a finding's memory came from, run its input again with CORE_FUZZ_SPEED= .
CORE_FUZZ_TARGETS := document calculator
CORE_FUZZ_SPEED ?= :malloc_context_size=0:quarantine_size_mb=8
CORE_FUZZ_ENV := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1$(CORE_FUZZ_SPEED)

TEST_EXTRA += sanitize-test fuzz-regression

.PHONY: sanitize-test fuzz-build fuzz fuzz-regression

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DPELLICOR_SANITIZE=ON -DPELLICOR_FUZZ=ON -DPELLICOR_BENCH=OFF

sanitize-test: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target pellicor_core_tests pellicor_gui_tests
	# The browser plays the web page in the plain build's ctest; here only the program's own code runs.
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E web_page

fuzz-build: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(foreach t,$(FUZZ_TARGETS),--target pellicor_fuzz_$(t))

# Each input once: the seeds and every input that once crashed or hung. The
# inputs take well under a second each; the limit leaves room for a busy machine.
fuzz-regression: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  echo "fuzz-regression: $$t, $$(ls fuzz/corpus/$$t | wc -l) inputs"; \
	  $(SANITIZER_ENV) ./$(FUZZ_BUILD)/pellicor_fuzz_$$t -timeout=5 -rss_limit_mb=2048 fuzz/corpus/$$t/* 2>$(FUZZ_BUILD)/regression-$$t.log \
	    || { cat $(FUZZ_BUILD)/regression-$$t.log; exit 1; }; \
	done

# New inputs go to $(FUZZ_BUILD)/corpus, crashes and hangs to $(FUZZ_BUILD)/findings;
# a target with a dictionary of its format's tokens (fuzz/<target>.dict) gets it.
# keep the ones worth keeping in fuzz/corpus by hand. libFuzzer's own leak
# check after each input is off: Qt keeps caches between inputs (fonts,
# styles) that it would take for leaks, and it stops the whole process each
# time. Leaks are still checked when each run ends, and by sanitize-test.
fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  $(SANITIZER_ENV) env $$(case " $(CORE_FUZZ_TARGETS) " in *" $$t "*) echo $(CORE_FUZZ_ENV);; esac) \
	    ./$(FUZZ_BUILD)/pellicor_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=1 -detect_leaks=0 -max_len=8192 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $$([ -f fuzz/$$t.dict ] && echo -dict=fuzz/$$t.dict) \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done
