# The benchmarks held to their goals (not part of make test: a run takes
# minutes and wants a quiet machine).
#   make bench-guards   every benchmark once; a table of each guarded one against
#                       its guard (bench/guards.tsv); fails when one is over it,
#                       or when a benchmark reports an error
# BENCH_MIN_TIME is how long each benchmark runs at least, in seconds;
# BENCH_ARGS are passed to the benchmark program, as the shell splits them:
#   make bench-guards BENCH_ARGS="'--benchmark_filter=Load|Save'"

BENCH_MIN_TIME ?= 0.1
BENCH_ARGS ?=

.PHONY: bench-guards

bench-guards: configure
	cmake --build $(BUILD) -j $(JOBS) --target pellicor_bench
	python3 bench/guards.py $(BUILD)/bench/pellicor_bench --min-time $(BENCH_MIN_TIME) $(if $(BENCH_ARGS),-- $(BENCH_ARGS))
