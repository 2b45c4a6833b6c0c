#!/usr/bin/env python3
"""Runs the benchmarks once and holds each guarded one to its guard.

Usage:
  guards.py BENCH_PROGRAM [--min-time SECONDS] [-- BENCHMARK_ARGUMENTS...]
  guards.py --results RESULTS.json

The guards are the table in guards.tsv, beside this script (--guards for
another). Prints, for each guard, what was measured, the guard, their ratio
(above 1 is over the guard) and ok or FAIL; exits with 1 when a guard is
exceeded, a guarded benchmark did not run, or any benchmark reported an
error, and with 2 when the table or the results cannot be read.
"""
import argparse
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))

# What the library appends to a name for how the benchmark is run, not what it measures.
RUN_SUFFIX = re.compile(r"/(iterations:\d+|repeats:\d+|min_time:[0-9.]+s?|manual_time|real_time)(?=/|$)")
TIME_UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # in milliseconds
LIMIT = re.compile(r"^([0-9]*\.?[0-9]+)(x|ns|us|ms|s)?$")


class TableError(Exception):
    pass


@dataclass
class Guard:
    pattern: str
    measure: str  # "time" or a counter's name
    against: str | None  # the floor's name, for a ratio
    limit: float  # a multiple of the floor, milliseconds, or the counter's units
    line: int


def read_guards(path):
    guards = []
    with open(path, encoding="utf-8") as table:
        for number, text in enumerate(table, 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            fields = text.split()
            if len(fields) != 4:
                raise TableError(f"{path}:{number}: four columns expected, {len(fields)} found")
            pattern, measure, against, limit = fields
            match = LIMIT.match(limit)
            if not match:
                raise TableError(f"{path}:{number}: limit {limit!r} is not a number, a multiple (2x) or a time (16ms)")
            value, unit = float(match.group(1)), match.group(2)
            ratio = against != "-"
            if ratio != (unit == "x"):
                raise TableError(f"{path}:{number}: a floor goes with a multiple (2x), and a multiple with a floor")
            if ratio and measure != "time":
                raise TableError(f"{path}:{number}: only a time is divided by its floor's")
            if unit not in (None, "x") and measure != "time":
                raise TableError(f"{path}:{number}: counter {measure} takes a plain number as its limit")
            if measure == "time" and unit is None:
                raise TableError(f"{path}:{number}: a time limit needs its unit (16ms, 0.5s)")
            if unit in TIME_UNITS:
                value *= TIME_UNITS[unit]
            guards.append(Guard(pattern, measure, against if ratio else None, value, number))
    return guards


def load_results(text):
    """The results' entries; those written before the program stopped when it
    did not finish them (a crash leaves the last one cut short)."""
    try:
        return json.loads(text)["benchmarks"]
    except ValueError:
        end = len(text)
        while (end := text.rfind("}", 0, end)) > 0:
            try:
                return json.loads(text[:end + 1] + "]}")["benchmarks"]
            except ValueError:
                pass
        raise


def read_results(path):
    """The runs by name (without the run suffixes): the median where the run
    was repeated, else the one run."""
    with open(path, encoding="utf-8") as f:
        entries = load_results(f.read())
    runs = {}
    for entry in entries:
        name = RUN_SUFFIX.sub("", entry.get("run_name", entry["name"]))
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median" and not runs.get(name, {}).get("error_occurred"):
                runs[name] = entry
        elif name not in runs or entry.get("error_occurred"):
            runs[name] = entry
    return runs


def milliseconds(entry):
    return entry["real_time"] * TIME_UNITS[entry.get("time_unit", "ns")]


def show_time(ms):
    if ms >= 1000:
        return f"{ms / 1000:.3g} s"
    if ms >= 1:
        return f"{ms:.3g} ms"
    return f"{ms * 1000:.3g} µs"


def show_number(value):
    return f"{value:.4g}"


def error_of(entry):
    if entry.get("error_occurred"):
        return "error: " + entry.get("error_message", "")
    return None


def check(guards, runs, filtered=False):
    """Rows of (benchmark, measured, guard, ratio, result) and whether all held."""
    rows = []
    held = True
    guarded = set()

    def fail(name, why):
        nonlocal held
        held = False
        rows.append((name, why, "", "", "FAIL"))

    for guard in guards:
        names = sorted(n for n in runs if fnmatch.fnmatchcase(n, guard.pattern))
        shown = guard.pattern if guard.measure == "time" else f"{guard.pattern} [{guard.measure}]"
        if not names:
            if filtered:
                rows.append((shown, "not run", "", "", "-"))
            else:
                fail(shown, "not run (no such benchmark)")
            continue
        for name in names:
            guarded.add(name)
            entry = runs[name]
            label = name if guard.measure == "time" else f"{name} [{guard.measure}]"
            if error_of(entry):
                fail(label, error_of(entry))
                continue
            if guard.against:
                floor = runs.get(guard.against)
                if floor is None or error_of(floor):
                    fail(label, f"floor {guard.against}: " + (error_of(floor) if floor else "not run"))
                    continue
                times = milliseconds(entry) / milliseconds(floor)
                measured = f"{show_time(milliseconds(entry))} = {times:.2f}x"
                limit = f"{show_number(guard.limit)}x {guard.against} ({show_time(milliseconds(floor))})"
                ratio = times / guard.limit
            elif guard.measure == "time":
                measured = show_time(milliseconds(entry))
                limit = show_time(guard.limit)
                ratio = milliseconds(entry) / guard.limit
            else:
                if guard.measure not in entry:
                    fail(label, f"no counter {guard.measure}")
                    continue
                measured = show_number(entry[guard.measure])
                limit = show_number(guard.limit)
                ratio = entry[guard.measure] / guard.limit
            ok = ratio <= 1
            held = held and ok
            rows.append((label, measured, "<= " + limit, f"{ratio:.2f}", "ok" if ok else "FAIL"))

    for name, entry in sorted(runs.items()):
        if name not in guarded and error_of(entry):
            fail(name, error_of(entry))
    return rows, held


def print_table(rows):
    header = ("benchmark", "measured", "guard", "ratio", "result")
    widths = [max(len(r[i]) for r in [header, *rows]) for i in range(len(header))]
    for row in [header, *rows]:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def run_benchmarks(program, min_time, arguments, results):
    command = [program, f"--benchmark_out={results}", "--benchmark_out_format=json",
               "--benchmark_repetitions=1", f"--benchmark_min_time={min_time}", *arguments]
    print("+", " ".join(command), flush=True)
    return subprocess.run(command).returncode


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs="?", help="the benchmark program (build/bench/pellicor_bench)")
    parser.add_argument("--results", help="read these results (JSON) instead of running the benchmarks")
    parser.add_argument("--guards", default=os.path.join(HERE, "guards.tsv"))
    parser.add_argument("--min-time", default="0.1", help="seconds each benchmark runs at least (default 0.1)")
    # What follows -- is the benchmark program's; argparse would take it for
    # a second run of positional arguments once the program is named.
    argv = list(sys.argv[1:] if argv is None else argv)
    passed = argv[argv.index("--") + 1:] if "--" in argv else []
    options = parser.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    options.arguments = passed
    if bool(options.program) == bool(options.results):
        parser.error("give either the benchmark program or --results")

    try:
        guards = read_guards(options.guards)
    except (OSError, TableError) as e:
        print(f"guards: {e}", file=sys.stderr)
        return 2

    status = 0
    with tempfile.TemporaryDirectory() as scratch:
        results = options.results
        if options.program:
            results = os.path.join(scratch, "results.json")
            status = run_benchmarks(options.program, options.min_time, options.arguments, results)
        try:
            runs = read_results(results)
        except (OSError, ValueError, KeyError) as e:
            print(f"guards: cannot read the results ({e}); the benchmarks ended with status {status}", file=sys.stderr)
            return 2
    filtered = any(a.startswith("--benchmark_filter") for a in options.arguments)
    rows, held = check(guards, runs, filtered)
    print()
    print_table(rows)
    if status != 0:
        print(f"\nthe benchmarks ended with status {status}" + (" (killed by a signal)" if status < 0 else ""))
        held = False
    print("\nguards: " + ("all held" if held else "FAILED"))
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())
