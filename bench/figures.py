#!/usr/bin/env python3
"""Every figure the READMEs publish, measured again and written to one table.

Builds Release in a folder of its own, then runs each measurement ROUNDS times (round after
round, so a slow minute of the machine falls on every measurement alike), pinned to the
measuring CPUs, and writes min / median / max of the rounds with the machine, the commit and
the conditions to bench/RESULTS.md, between this script's markers; whatever else the file
holds (the rows of other scripts) stays as it is.

    bench/figures.py [--source DIR] [--build DIR] [--rounds N] [--only NAME,...] [--out FILE]

The measurements (NAME): engine (the Google Benchmark figures), driver, window, match,
package, and one per storage and server load: sqlite-fixed, sqlite-post, sqlite-miss,
postgres-fixed, postgres-post, postgres-miss; hostile-400k and hostile-6m, the game's page
GET on a table of that many records alone and beside one client sending uncovered queries
(they need five measuring CPUs: the server on two, wrk on two, the client on the last; the
table is filled once and kept in BIG_KEEP, by default bench-tables in the build folder).

Environment: BENCH_CPUS, the CPUs measured on (by default the machine's last five): the game
and the server take the first two, the load generator (wrk, with one thread a CPU) the next two,
and what else a measurement runs (the X server under the window) the last. BENCH_SERVER_CPUS,
BENCH_LOAD_CPUS and BENCH_OTHER_CPUS name each of those sets instead. BENCH_LOCK, a file each
measurement holds with flock while it runs (none by default), so that several people
measuring on one machine take turns and never share those CPUs. BUILD_CPUS (the others) and
BUILD_JOBS (6) for the build. BUSY, a sentence on what else ran on the machine, for the table.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROUNDS = 3
SERVER_SECONDS = 10
CONNECTIONS = 64
RECORDS = 100_000
BLOCK = "figures.py"

# The Google Benchmark figures published, by benchmark name: CPU time in milliseconds.
ENGINE_BENCHMARKS = [
    "BM_QuizFrameRedrawn", "BM_QuizFrameRedrawnWhole", "BM_DrawQuery/10000", "BM_LaunchToFirstFrame",
    "BM_FrameLogic", "BM_FrameRendered", "setIntLatency", "setStringLatency",
]

# key, what, goal, unit, conditions, how. A key is what a measurement below reports.
GAME = "one core, 720 x 1280, software rendering"
# The server's conditions name its CPUs and wrk's once the sets are known (`conditions`).
SERVER = f"{RECORDS:,} records, {CONNECTIONS} connections, {{cores}}"
ROWS = [
    ("BM_QuizFrameRedrawn", "quiz screen, the clock ticking every frame (CPU)", "≤ 0.3", "ms", GAME,
     "`BM_QuizFrameRedrawn`"),
    ("BM_QuizFrameRedrawnWhole", "quiz screen drawn whole, as when a question comes (CPU)", "≤ 1", "ms", GAME,
     "`BM_QuizFrameRedrawnWhole`"),
    ("BM_DrawQuery/10000", "one question draw, 10,000 questions, the same SQL text (CPU)", "≤ 7", "ms", "one core",
     "`BM_DrawQuery/10000`"),
    ("BM_LaunchToFirstFrame", "launch to first frame, in process (CPU)", "≤ 50", "ms", GAME,
     "`BM_LaunchToFirstFrame`"),
    ("BM_FrameLogic", "frame of a 50-object screen with wrapped text, logic only (CPU)", "≤ 0.1", "ms", "one core",
     "`BM_FrameLogic`"),
    ("BM_FrameRendered", "the same frame rendered headless (CPU)", "≤ 2", "ms", GAME, "`BM_FrameRendered`"),
    ("setIntLatency", "preference write, `setInt` (WAL)", "≤ 0.2", "ms", "one core", "`setIntLatency`"),
    ("setStringLatency", "preference write, `setString` (WAL)", "≤ 0.2", "ms", "one core", "`setStringLatency`"),
    ("driver", "`zentrove-driver` process: start, first frame, home screen, quit", "≤ 30", "ms",
     "median of 21 runs a round", "`driver_launch.sh`"),
    ("window_first", "window: exec to first frame shown, no GPU (Xvfb)", "≤ 60", "ms",
     "median of 7 runs a round, the X server on a CPU of its own",
     "`window_home.py`"),
    ("window_rss", "the window on the home screen (VmRSS)", "≤ 45", "MiB", "median of 7 runs a round",
     "`window_home.py`"),
    ("match_peak", "peak memory of a whole match through the driver (VmHWM)", "≤ 35", "MiB", "20 right answers",
     "`match_memory.py`"),
    ("assets", "packaged assets", "≤ 3.5", "MB", "", "`package_size.sh`"),
    ("stripped", "`zentrove` stripped", "", "MB", "Release", "`package_size.sh`"),
]
for storage, label, get_goal, p99_goal, post_goal, miss_goal in [
        ("sqlite", "SQLite", "≥ 55,000", "≤ 3", "", "≤ 1,190"),
        ("postgres", "PostgreSQL", "≥ 16,805", "≤ 4.9", "≥ 5,759", "≤ 359")]:
    ROWS += [
        (f"{storage}-fixed-rps", f"{label}: the game's page GET", get_goal, "requests/s", SERVER,
         "`server/run.sh` fixed"),
        (f"{storage}-fixed-p99", f"{label}: the game's page GET, p99", p99_goal, "ms", SERVER, "`server/run.sh` fixed"),
        (f"{storage}-post-rps", f"{label}: durable POST", post_goal, "requests/s", SERVER.replace(
            f"{RECORDS:,} records", "from an empty table"), "`server/run.sh` post"),
        (f"{storage}-post-p99", f"{label}: durable POST, p99", "", "ms", SERVER.replace(
            f"{RECORDS:,} records", "from an empty table"), "`server/run.sh` post"),
        (f"{storage}-miss-rps", f"{label}: page GETs the cache misses", "", "requests/s", SERVER,
         "`server/run.sh` miss"),
        (f"{storage}-miss-p99", f"{label}: page GETs the cache misses, p99", miss_goal, "ms", SERVER,
         "`server/run.sh` miss"),
    ]


# The victims' page GET with and without one hostile client, by measurement name: the records.
# Each at two loads: as many connections as the server loads above, which keep the event
# loops busy all the time, and a light one, which leaves them idle moments in which the
# client's queries do run (at the full load they hardly get a processor).
HOSTILE_TABLES = {"hostile-400k": 400_000, "hostile-6m": 6_000_000}
HOSTILE_LOADS = {"": CONNECTIONS, "-light": 4}
HOSTILE_CPUS = 5
for _name, _records in HOSTILE_TABLES.items():
    for _suffix, _connections in HOSTILE_LOADS.items():
        _key = _name + _suffix
        _what = f"SQLite, {_records:,} records, {_connections} connections"
        _conditions = f"{_records:,} records, {_connections} connections, {{cores}}, the client on the fifth CPU"
        _client = f"the client at 50 uncovered queries/s from its own address, {SERVER_SECONDS} s"
        _how = "`server/run.sh` big, hostile"
        ROWS += [
            (f"{_key}-alone-rps", f"{_what}: the game's page GET alone", "", "requests/s", _conditions, _how),
            (f"{_key}-alone-p99", f"{_what}: the game's page GET alone, p99", "≤ 5", "ms", _conditions, _how),
            (f"{_key}-with-rps", f"{_what}: the game's page GET beside the hostile client", "", "requests/s",
             _conditions, _how),
            (f"{_key}-with-p99", f"{_what}: the game's page GET beside the hostile client, p99", "≤ 5", "ms",
             _conditions, _how),
            (f"{_key}-share", f"{_what}: throughput kept beside the hostile client", "≥ 90", "%", _conditions, _how),
            (f"{_key}-client-200", f"{_what}: the client's queries answered", "", "replies", _client, _how),
            (f"{_key}-client-400", f"{_what}: the client's queries past the work limit (400)", "", "replies",
             _client, _how),
            (f"{_key}-client-503", f"{_what}: the client's queries past the time limit (503)", "", "replies",
             _client, _how),
        ]


def cpu_list(text):
    cpus = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        cpus += range(int(first), int(last or first) + 1)
    return cpus


def cpu_text(cpus):
    """2,3,4 as "2-4": the way taskset and the table name a set."""
    ranges = []
    for cpu in cpus:
        if ranges and ranges[-1][1] == cpu - 1:
            ranges[-1][1] = cpu
        else:
            ranges.append([cpu, cpu])
    return ",".join(str(a) if a == b else f"{a}-{b}" for a, b in ranges)


class Bench:
    def __init__(self, args):
        self.args = args
        total = os.cpu_count() or 1
        self.cpus = cpu_list(os.environ.get("BENCH_CPUS", f"{max(total - 5, 0)}-{total - 1}"))
        # Each set falls back to its share of BENCH_CPUS; a machine with fewer CPUs shares them.
        self.server_cpus = cpu_list(os.environ["BENCH_SERVER_CPUS"]) if os.environ.get("BENCH_SERVER_CPUS") \
            else self.cpus[:2]
        self.load_cpus = cpu_list(os.environ["BENCH_LOAD_CPUS"]) if os.environ.get("BENCH_LOAD_CPUS") \
            else (self.cpus[2:4] or self.cpus[-1:])
        self.other_cpus = cpu_list(os.environ["BENCH_OTHER_CPUS"]) if os.environ.get("BENCH_OTHER_CPUS") \
            else (self.cpus[4:5] or self.cpus[-1:])
        self.lock = os.environ.get("BENCH_LOCK", "")

    def cores(self):
        return (f"server on CPUs {cpu_text(self.server_cpus)}, wrk with {len(self.load_cpus)} threads "
                f"on CPUs {cpu_text(self.load_cpus)}")

    def pinned(self, command, cpus=None):
        """The command pinned to the measuring CPUs, holding the lock while it runs."""
        cpus = cpus or self.cpus
        prefix = ["flock", self.lock] if self.lock else []
        return prefix + ["taskset", "-c", ",".join(map(str, cpus))] + command

    def run(self, command, env=None, cpus=None):
        result = subprocess.run(self.pinned(command, cpus), env=dict(os.environ, **(env or {})), text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed:\n{result.stdout[-2000:]}")
        return result.stdout


def number(pattern, text):
    found = re.search(pattern, text, re.MULTILINE)
    if not found:
        raise RuntimeError(f"no match for {pattern!r} in:\n{text[-2000:]}")
    return float(found.group(1).replace(",", ""))


def engine(bench, build):
    names = "|".join(re.escape(n) + "$" for n in ENGINE_BENCHMARKS)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        # Only the game and its bench on the first CPU: a single-threaded figure.
        bench.run([os.path.join(build, "bench", "zentrove_bench"), f"--benchmark_filter=^({names})",
                   f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                  env={"ZENTROVE_BINARY_DIR": build}, cpus=bench.server_cpus[:1])
        report = json.load(open(out.name))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    failed = [f"{b['name']}: {b.get('error_message', '')}" for b in report["benchmarks"] if b.get("error_occurred")]
    if failed:
        # A benchmark that stopped with an error reports no time; a 0 in the table would pass any goal.
        raise RuntimeError("benchmarks that stopped with an error: " + "; ".join(failed))
    return {b["name"]: b["cpu_time"] * scale[b["time_unit"]] for b in report["benchmarks"]}


def driver(bench, build):
    out = bench.run(["bash", os.path.join(HERE, "driver_launch.sh"), build, "21"], cpus=bench.server_cpus[:1])
    return {"driver": number(r"quit: (\d+) ms", out)}


def window(bench, build):
    out = bench.run([sys.executable, os.path.join(HERE, "window_home.py"), build, "--runs", "7",
                     "--x-cpus", cpu_text(bench.other_cpus)], cpus=bench.server_cpus)
    return {"window_first": number(r"first frame shown: (\d+) ms", out),
            "window_rss": number(r"home screen: ([\d.]+) MiB", out)}


def match(bench, build):
    out = bench.run([sys.executable, os.path.join(HERE, "match_memory.py"), build], cpus=bench.server_cpus)
    return {"match_peak": number(r"\(VmHWM\): ([\d.]+) MiB", out)}


def package(bench, build):
    out = bench.run(["bash", os.path.join(HERE, "package_size.sh"), build])
    return {"assets": number(r"packaged assets: +([\d.]+) MB", out),
            "stripped": number(r"stripped: ([\d.]+) MB", out)}


def milliseconds(text):
    value = float(re.match(r"[\d.]+", text).group(0))
    return value * {"us": 1e-3, "ms": 1.0, "s": 1e3}[re.search(r"[a-z]+$", text).group(0)]


def server(storage, load):
    def measure(bench, build):
        server_cpus, wrk_cpus = bench.server_cpus, bench.load_cpus
        with tempfile.NamedTemporaryFile(suffix=".md") as out:
            env = {"STORAGES": storage, "LOADS": load, "DURATION": f"{SERVER_SECONDS}s",
                   "CONNECTIONS": str(CONNECTIONS), "WRK_THREADS": str(len(wrk_cpus)), "RESULTS": out.name,
                   "SERVER_CPUS": cpu_text(server_cpus), "WRK_CPUS": cpu_text(wrk_cpus)}
            if load != "post":
                env["RECORDS"] = str(RECORDS)
            bench.run(["bash", os.path.join(HERE, "server", "run.sh"), os.path.join(build, "server",
                                                                                     "zentrove-rankings")], env=env)
            table = open(out.name).read()
        row = re.search(rf"^\| {storage} \| {load} \| ([\d.]+) \| (\S+) \| (\d+) \|", table, re.MULTILINE)
        if not row:
            raise RuntimeError(f"no {storage} {load} row in:\n{table}")
        if int(row.group(3)):
            raise RuntimeError(f"{storage} {load}: {row.group(3)} replies were errors")
        return {f"{storage}-{load}-rps": float(row.group(1)), f"{storage}-{load}-p99": milliseconds(row.group(2))}
    return measure


def hostile(name, records):
    def measure(bench, build):
        sets = [bench.server_cpus, bench.load_cpus, bench.other_cpus]
        if len(set().union(*map(set, sets))) < HOSTILE_CPUS:
            raise RuntimeError(f"needs {HOSTILE_CPUS} measuring CPUs (BENCH_CPUS), has {len(bench.cpus)}")
        keep = os.environ.get("BIG_KEEP") or os.path.join(build, "bench-tables")
        os.makedirs(keep, exist_ok=True)
        figures = {}
        for suffix, connections in HOSTILE_LOADS.items():
            key = name + suffix
            with tempfile.NamedTemporaryFile(suffix=".md") as out:
                env = {"STORAGES": "sqlite", "LOADS": "big hostile", "BIG_ROWS": str(records), "BIG_KEEP": keep,
                       "DURATION": f"{SERVER_SECONDS}s", "CONNECTIONS": str(connections),
                       "WRK_THREADS": str(len(bench.load_cpus)),
                       "RESULTS": out.name, "SERVER_CPUS": cpu_text(bench.server_cpus),
                       "WRK_CPUS": cpu_text(bench.load_cpus), "SIDE_CPUS": cpu_text(bench.other_cpus)}
                log = bench.run(["bash", os.path.join(HERE, "server", "run.sh"),
                                 os.path.join(build, "server", "zentrove-rankings")],
                                env=env, cpus=sorted(set().union(*map(set, sets))))
                table = open(out.name).read()
            for load, side in [("big", "alone"), ("hostile", "with")]:
                row = re.search(rf"^\| sqlite \| {load} \| ([\d.]+) \| (\S+) \| (\d+) \|", table, re.MULTILINE)
                if not row:
                    raise RuntimeError(f"no sqlite {load} row in:\n{table}")
                if int(row.group(3)):
                    raise RuntimeError(f"{key} {load}: {row.group(3)} of the game's replies were errors")
                figures[f"{key}-{side}-rps"] = float(row.group(1))
                figures[f"{key}-{side}-p99"] = milliseconds(row.group(2))
            figures[f"{key}-share"] = 100 * figures[f"{key}-with-rps"] / figures[f"{key}-alone-rps"]
            answers = re.search(r"^hostile answers: (.*)$", log, re.MULTILINE)
            if not answers:
                raise RuntimeError(f"{key}: the client reported nothing:\n{log[-2000:]}")
            counts = dict(re.findall(r"(\w+): (\d+)", answers.group(1)))
            for status in ["200", "400", "503"]:
                figures[f"{key}-client-{status}"] = float(counts.get(status, 0))
        return figures
    return measure


MEASUREMENTS = {"engine": engine, "driver": driver, "window": window, "match": match, "package": package}
for _storage in ["sqlite", "postgres"]:
    for _load in ["fixed", "post", "miss"]:
        MEASUREMENTS[f"{_storage}-{_load}"] = server(_storage, _load)
for _name, _records in HOSTILE_TABLES.items():
    MEASUREMENTS[_name] = hostile(_name, _records)


def build_release(source, build):
    total = os.cpu_count() or 1
    cpus = os.environ.get("BUILD_CPUS", f"0-{max(total - 6, 0)}")
    jobs = os.environ.get("BUILD_JOBS", "6")
    subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DZENTROVE_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["taskset", "-c", cpus, "cmake", "--build", build, "-j", jobs], check=True)


def git(source, *args):
    return subprocess.run(["git", "-C", source, *args], text=True, capture_output=True).stdout.strip()


def machine():
    model = platform.processor() or "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            model = next(line.split(":", 1)[1].strip() for line in info if line.startswith("model name"))
        with open("/proc/meminfo") as info:
            memory = int(next(line.split()[1] for line in info if line.startswith("MemTotal"))) / 1024 / 1024
    except (OSError, StopIteration):
        memory = 0
    system = ""
    if os.path.exists("/etc/os-release"):
        fields = dict(line.rstrip().split("=", 1) for line in open("/etc/os-release") if "=" in line)
        system = fields.get("PRETTY_NAME", "").strip('"')
    return f"{os.cpu_count()} cores ({model}), {memory:.0f} GiB, {system}"


def figure(value, unit):
    if unit in ("requests/s", "replies"):
        return f"{value:,.0f}"
    if value >= 100:
        return f"{value:,.0f}"
    if value >= 10:
        return f"{value:.1f}"
    if value >= 0.1:
        return f"{value:.2f}"
    return f"{value:.3f}"


def table(rounds, source, bench, label, block):
    commit = label or git(source, "rev-parse", "--short=10", "HEAD") or "unknown"
    subject = git(source, "log", "-1", "--format=%s") if not label else ""
    busy = os.environ.get("BUSY", "other builds ran on the other cores")
    lines = [
        f"<!-- {block}: begin -->",
        f"## The game and its server (`bench/figures.py`{'' if block == BLOCK else ', ' + block})",
        "",
        f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, commit `{commit}`"
        f"{f' ({subject})' if subject else ''}, Release build; {machine()}.",
        f"Measured with the game or the server on CPUs {cpu_text(bench.server_cpus)}, wrk with "
        f"{len(bench.load_cpus)} threads on CPUs {cpu_text(bench.load_cpus)}, the rest of a measurement (the X "
        f"server, the hostile client) on CPUs {cpu_text(bench.other_cpus)}, unless a row's conditions say otherwise, "
        f"while {busy}; {len(rounds)} rounds of each measurement, one after the other; each server load "
        f"{SERVER_SECONDS} s on a fresh database.",
        "",
        "| what | goal | min | median | max | unit | conditions | how |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for key, what, goal, unit, conditions, how in ROWS:
        values = [r[key] for r in rounds if key in r]
        if not values:
            continue
        low, middle, high = min(values), statistics.median(values), max(values)
        conditions = conditions.format(cores=bench.cores())
        lines.append(f"| {what} | {goal} | {figure(low, unit)} | {figure(middle, unit)} | {figure(high, unit)} "
                     f"| {unit} | {conditions} | {how} |")
    lines.append(f"<!-- {block}: end -->")
    return "\n".join(lines) + "\n"


HEADER = """# Measured figures

What the game and its server measure, made by the scripts that name themselves in each
section; the READMEs link here and publish no figures of their own. Each script rewrites only
the lines between its own markers (`<!-- NAME: begin -->` and `<!-- NAME: end -->`) and
leaves the rest of the file as it is; its table has the columns of the one below.

"""


def write(out, block, name):
    begin, end = f"<!-- {name}: begin -->", f"<!-- {name}: end -->"
    text = open(out).read() if os.path.exists(out) else HEADER
    if begin in text and end in text:
        before, rest = text.split(begin, 1)
        after = rest.split(end, 1)[1].lstrip("\n")
        text = before + block + ("\n" + after if after else "")
    else:
        text = text.rstrip("\n") + "\n\n" + block
    with open(out, "w") as f:
        f.write(text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(HERE)
    parser.add_argument("--source", default=root, help="the tree to build and measure")
    parser.add_argument("--build", help="its Release build folder (SOURCE/build-release)")
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    parser.add_argument("--only", help="comma-separated measurements, all by default")
    parser.add_argument("--no-build", action="store_true", help="measure the build folder as it is")
    parser.add_argument("--out", default=os.path.join(HERE, "RESULTS.md"))
    parser.add_argument("--commit", help="what to call the tree measured, when it is no git checkout")
    parser.add_argument("--block", default=BLOCK, help="the name of the markers the table goes between")
    args = parser.parse_args(argv)
    source = os.path.abspath(args.source)
    build = os.path.abspath(args.build or os.path.join(source, "build-release"))
    names = args.only.split(",") if args.only else list(MEASUREMENTS)
    unknown = [n for n in names if n not in MEASUREMENTS]
    if unknown:
        parser.error(f"unknown measurements {unknown}; known: {', '.join(MEASUREMENTS)}")
    for tool in ["taskset", "wrk", "sqlite3", "psql", "Xvfb"] + (["flock"] if os.environ.get("BENCH_LOCK") else []):
        if not shutil.which(tool):
            print(f"{tool} is missing; scripts/install-deps installs it", file=sys.stderr)
            return 1
    if not args.no_build:
        build_release(source, build)
    bench = Bench(args)
    rounds = []
    failed = set()
    for number_ in range(1, args.rounds + 1):
        figures = {}
        for name in names:
            print(f"round {number_}: {name}", flush=True)
            try:
                measured = MEASUREMENTS[name](bench, build)
            except (RuntimeError, OSError, ValueError) as error:
                # One measurement that fails leaves its rows out, not the others'.
                print(f"  {name} failed: {error}", file=sys.stderr, flush=True)
                failed.add(name)
                continue
            figures.update(measured)
            print("  " + ", ".join(f"{k} {v:.4g}" for k, v in measured.items()), flush=True)
        rounds.append(figures)
    block = table(rounds, source, bench, args.commit, args.block)
    write(args.out, block, args.block)
    print(block)
    if failed:
        print(f"failed: {', '.join(sorted(failed))}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
