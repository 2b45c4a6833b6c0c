"""bench/guards.py on small made-up results: guards held and exceeded,
benchmarks that erred or did not run, and the project's own table read."""
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout, redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import guards  # noqa: E402

TABLE = """\
# benchmark            measure    against       limit
BM_Load                time       BM_Floor      2x
BM_Tick/missed:0/*     time       -             16ms
BM_Tick/missed:0/*     worst_ms   -             16
BM_Open                time       -             0.5s
"""


def run(name, real_time, unit="ms", **extra):
    return {"name": name, "run_name": name, "run_type": "iteration", "iterations": 10,
            "real_time": real_time, "cpu_time": real_time, "time_unit": unit, **extra}


def passing():
    return [
        run("BM_Floor", 2.0),
        run("BM_Load", 3900, unit="us"),  # 1.95 times its floor
        run("BM_Tick/missed:0/fitted:1/iterations:20/manual_time", 2.8, worst_ms=6.7),
        run("BM_Tick/missed:1/fitted:1/iterations:20/manual_time", 300.0, worst_ms=400.0),  # no guard
        run("BM_Open", 0.4, unit="s"),  # 400 ms
    ]


def with_changes(changes):
    """The passing results with the given runs replaced or added, by name."""
    runs = {r["name"]: r for r in passing()}
    for r in changes:
        runs[r["name"]] = r
    return list(runs.values())


class Guards(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.table = os.path.join(self.dir.name, "guards.tsv")
        with open(self.table, "w", encoding="utf-8") as f:
            f.write(TABLE)

    def tearDown(self):
        self.dir.cleanup()

    def check(self, benchmarks, table=None):
        results = os.path.join(self.dir.name, "results.json")
        with open(results, "w", encoding="utf-8") as f:
            json.dump({"context": {}, "benchmarks": benchmarks}, f)
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            status = guards.main(["--results", results, "--guards", table or self.table])
        return status, out.getvalue() + err.getvalue()

    def row(self, output, name):
        return next(line for line in output.splitlines() if line.startswith(name))

    def test_guards_held(self):
        status, output = self.check(passing())
        self.assertEqual(status, 0, output)
        self.assertIn("all held", output)
        self.assertRegex(self.row(output, "BM_Load "), r"3\.9 ms = 1\.95x .*2x BM_Floor \(2 ms\)\s+0\.97\s+ok")
        self.assertRegex(self.row(output, "BM_Open"), r"400 ms\s+<= 500 ms\s+0\.80\s+ok")
        # The run's suffixes are not part of the name; the missed case has no guard.
        self.assertIn("BM_Tick/missed:0/fitted:1 [worst_ms]", output)
        self.assertNotIn("missed:1", output)

    def test_a_guard_exceeded_fails(self):
        cases = {
            "ratio to its floor": ([run("BM_Load", 4.2)], "BM_Load ", r"2\.10x .*1\.05\s+FAIL"),
            "absolute time": ([run("BM_Open", 0.6, unit="s")], "BM_Open", r"600 ms\s+<= 500 ms\s+1\.20\s+FAIL"),
            "counter": ([run("BM_Tick/missed:0/fitted:1/iterations:20/manual_time", 2.8, worst_ms=17.0)],
                        "BM_Tick/missed:0/fitted:1 [worst_ms]", r"17\s+<= 16\s+1\.06\s+FAIL"),
        }
        for what, (changes, name, expected) in cases.items():
            with self.subTest(what):
                status, output = self.check(with_changes(changes))
                self.assertEqual(status, 1, output)
                self.assertRegex(self.row(output, name), expected)
                self.assertIn("FAILED", output)

    def test_errors_and_benchmarks_not_run_fail(self):
        erred = {"error_occurred": True, "error_message": "the program did not start"}
        cases = {
            "an unguarded benchmark erred": (with_changes([run("BM_StartUp", 0.0, **erred)]), "BM_StartUp"),
            "a guarded benchmark erred": (with_changes([run("BM_Open", 0.0, **erred)]), "BM_Open"),
            "its floor erred": (with_changes([run("BM_Floor", 0.0, **erred)]), "BM_Load "),
            "a guarded benchmark did not run": ([r for r in passing() if r["name"] != "BM_Open"], "BM_Open"),
            "its floor did not run": ([r for r in passing() if r["name"] != "BM_Floor"], "BM_Load "),
        }
        for what, (benchmarks, name) in cases.items():
            with self.subTest(what):
                status, output = self.check(benchmarks)
                self.assertEqual(status, 1, output)
                row = self.row(output, name)
                self.assertTrue(row.endswith("FAIL"), row)
                if "erred" in what:
                    self.assertIn("the program did not start", row)
                else:
                    self.assertIn("not run", row)

    def test_a_benchmark_program_that_crashes_fails(self):
        # A stand-in for the benchmark program: writes the results of its first
        # benchmarks, the next one cut short, and dies as a crash would.
        program = os.path.join(self.dir.name, "crashing_bench")
        text = json.dumps({"context": {}, "benchmarks": passing()}, indent=2)
        cut = text[:text.index('"BM_Open"') + 5]
        with open(program, "w", encoding="utf-8") as f:
            f.write(f"""#!{sys.executable}
import os, signal, sys
out = next(a for a in sys.argv if a.startswith("--benchmark_out="))[len("--benchmark_out="):]
assert "--benchmark_repetitions=1" in sys.argv and "--benchmark_min_time=0.01" in sys.argv, sys.argv
open(out, "w").write({cut!r})
os.kill(os.getpid(), signal.SIGSEGV)
""")
        os.chmod(program, 0o755)
        out = io.StringIO()
        with redirect_stdout(out), redirect_stderr(io.StringIO()):
            status = guards.main([program, "--guards", self.table, "--min-time", "0.01"])
        output = out.getvalue()
        self.assertEqual(status, 1, output)
        self.assertIn("status -11", output)
        self.assertTrue(self.row(output, "BM_Load ").endswith("ok"), output)
        self.assertIn("not run", self.row(output, "BM_Open"))

    def test_arguments_after_two_dashes_reach_the_benchmark_program(self):
        program = os.path.join(self.dir.name, "filtered_bench")
        text = json.dumps({"context": {}, "benchmarks": passing()})
        with open(program, "w", encoding="utf-8") as f:
            f.write(f"""#!{sys.executable}
import sys
out = next(a for a in sys.argv if a.startswith("--benchmark_out="))[len("--benchmark_out="):]
assert sys.argv[-2:] == ["--benchmark_filter=BM_Load|BM_Open", "--benchmark_color=false"], sys.argv
open(out, "w").write({text!r})
""")
        os.chmod(program, 0o755)
        out = io.StringIO()
        with redirect_stdout(out), redirect_stderr(io.StringIO()):
            status = guards.main([program, "--guards", self.table, "--min-time", "0.01", "--",
                                  "--benchmark_filter=BM_Load|BM_Open", "--benchmark_color=false"])
        self.assertEqual(status, 0, out.getvalue())

    def test_a_table_that_cannot_be_read_stops_the_run(self):
        for line in ("BM_Load time BM_Floor 2ms", "BM_Load time - 2x", "BM_Load time - 16", "BM_Load worst_ms - 16ms",
                     "BM_Load time BM_Floor"):
            with self.subTest(line):
                bad = os.path.join(self.dir.name, "bad.tsv")
                with open(bad, "w", encoding="utf-8") as f:
                    f.write(line + "\n")
                status, output = self.check(passing(), bad)
                self.assertEqual(status, 2, output)
                self.assertIn("bad.tsv:1", output)

    def test_the_projects_table_reads(self):
        table = guards.read_guards(os.path.join(os.path.dirname(guards.__file__), "guards.tsv"))
        self.assertGreater(len(table), 20)


if __name__ == "__main__":
    unittest.main()
