#!/usr/bin/env python3
"""Search, scan and watcher benchmarks against the tools a user would pick instead.

usage: bench/search_bench.py [DRIVER] [FILES | CORPUS ...]
  DRIVER  the command driver of an optimised build (default build/tools/tavin-driver)
  FILES   corpus size, made by make_corpus.py (38000 files make about 720 MB)
  CORPUS  an existing folder searched instead (one made by make_corpus.py gives the same figures)
  Without any, both corpora: 38,000 files made by make_corpus.py, and a real tree, this
  checkout's web/node_modules (about 29,000 files of every size, from npm ci).

For three kinds of query (a literal found nowhere, a case-insensitive rare word, a regex holding
a required literal) prints, on each corpus, the median of seven runs (taken in turns with the
reference) of search_files against ripgrep (`rg --no-ignore -n`) with all threads on both sides
and with one thread on both sides, the ratios, and the processor time each side spent (which a
busy machine changes less than the wall time); the goals are at most 0.9 with all threads and 1.0
with one. Then
scan_folder_file_types against `find DIR -type f` (at most 1.5), and 10,000 files created at once
in a watched folder: every path reported once, in a few events. Ratios are measured in the same
run, on the same corpus, with the load average printed beside them. A command is timed from
its request line to its reply line in a driver that is already running, so the driver's start-up
is not counted; ripgrep is timed as a user runs it.
"""
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "tools", "tavin-driver")
NODE_MODULES = os.path.join(HERE, "..", "web", "node_modules")
GIVEN = sys.argv[2:] or ["38000", NODE_MODULES]
RARE = "zqxjrareword"
RUNS = 7
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# (label, query, caseSensitive, regex, ripgrep's flags)
QUERIES = [
    ("absent literal", "qqzxabsentword", True, False, ["-F"]),
    ("case-insensitive word", "ZqxjRareWord", False, False, ["-F", "-i"]),
    ("regex, required literal", "[a-z]+rareword", True, True, []),
]


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, stdin=None, cpu=None):
    """Wall seconds of one run; its processor seconds appended to `cpu` when given."""
    before = children_cpu()
    start = time.perf_counter()
    subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, check=False)
    spent = time.perf_counter() - start
    if cpu is not None:
        cpu.append(children_cpu() - before)
    return spent


def median(command, stdin=None):
    timed(command, stdin)  # warm the page cache
    return statistics.median(timed(command, stdin) for _ in range(RUNS))


def driver_request(cmd, args):
    return (json.dumps({"cmd": cmd, "args": args}) + "\n").encode()


class Driver:
    """A running command driver; ask() times one request to its reply line."""

    def __init__(self, *options):
        self.proc = subprocess.Popen([DRIVER, *options], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def cpu(self):
        with open(f"/proc/{self.proc.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def ask(self, request, cpu=None):
        """Wall seconds to the reply; the driver's processor seconds appended to `cpu` if given."""
        before = self.cpu()
        start = time.perf_counter()
        self.proc.stdin.write(request)
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline()
        spent = time.perf_counter() - start
        if cpu is not None:
            cpu.append(self.cpu() - before)
        if not reply.startswith(b'{"ok"'):
            sys.exit(f"driver failed: {reply[:200]!r}")
        return spent

    def median(self, request):
        self.ask(request)
        return statistics.median(self.ask(request) for _ in range(RUNS))

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def interleaved(first, second):
    """Medians of RUNS timings of each, taken in turns so that a change of load hits both."""
    first()
    second()
    times = [(first(), second()) for _ in range(RUNS)]
    return statistics.median(t[0] for t in times), statistics.median(t[1] for t in times)


def load():
    return os.getloadavg()[0]


def corpus_summary(corpus):
    """Files and bytes the search reads or skips, hidden folders left out as both tools do."""
    files = size = 0
    for folder, subfolders, names in os.walk(corpus):
        subfolders[:] = [name for name in subfolders if not name.startswith(".")]
        for name in names:
            files += 1
            size += os.lstat(os.path.join(folder, name)).st_size
    return f"corpus {corpus}: {files} files, {size / 1e6:.0f} MB"


def search_figures(corpus):
    """Prints the figures of one corpus; returns the worst ratios with all threads and one."""
    print(corpus_summary(corpus))
    drivers = {"all": Driver(), "one": Driver("--search-threads", "1")}
    rg_threads = {"all": ["-j8"], "one": ["-j1"]}
    worst = {"all": 0.0, "one": 0.0}
    try:
        for label, query, case_sensitive, regex, flags in QUERIES:
            options = {"caseSensitive": case_sensitive, "regex": regex, "extensionFilter": [], "folderFilter": ""}
            request = driver_request("search_files", {"path": corpus, "query": query, "options": options})
            for threads in ("all", "one"):
                rg_command = ["rg", "--no-ignore", "-n", *rg_threads[threads], *flags, "--", query, corpus]
                our_cpu, rg_cpu = [], []
                ours, rg = interleaved(lambda: drivers[threads].ask(request, our_cpu),
                                       lambda: timed(rg_command, cpu=rg_cpu))
                ratio = ours / rg
                worst[threads] = max(worst[threads], ratio)
                print(f"{label:24} {'all threads' if threads == 'all' else '1 thread':11}  search_files {ours:.3f} s  rg {rg:.3f} s  "
                      f"ratio {ratio:.2f}  (processor {statistics.median(our_cpu):.2f} s against "
                      f"{statistics.median(rg_cpu):.2f} s; load {load():.1f})")
    finally:
        for driver in drivers.values():
            driver.close()
    print(f"worst ratio: all threads {worst['all']:.2f} (goal <= 0.9), one thread {worst['one']:.2f} (goal <= 1.0)")
    return worst


def watcher_burst(root, count=10000):
    folder = os.path.join(root, "watched")
    os.makedirs(folder)
    proc = subprocess.Popen([DRIVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    proc.stdin.write(driver_request("start_watching", {"path": folder, "watcherId": "bench"}))
    proc.stdin.flush()
    assert json.loads(proc.stdout.readline()) == {"ok": None}
    expected = set()
    start = time.perf_counter()
    for i in range(count):
        path = os.path.join(folder, f"f{i}.txt")
        with open(path, "w") as out:
            out.write("x")
        expected.add(path)
    spent = time.perf_counter() - start
    seen, events, duplicates = set(), 0, 0
    deadline = time.time() + 60
    os.set_blocking(proc.stdout.fileno(), False)
    buffered = b""
    while seen != expected and time.time() < deadline:
        chunk = proc.stdout.read()
        if not chunk:
            time.sleep(0.05)
            continue
        buffered += chunk
        *lines, buffered = buffered.split(b"\n")
        for line in lines:
            event = json.loads(line)
            events += 1
            payload = event["payload"]
            duplicates += len(payload) - len(set(payload))
            seen.update(payload)
    proc.stdin.close()
    proc.wait()
    return len(expected & seen), count, events, duplicates, spent


def main():
    if not shutil.which("rg"):
        sys.exit("ripgrep is needed: Debian package ripgrep, installed by scripts/install-deps.sh")
    root = tempfile.mkdtemp(prefix="tavin-bench-")
    try:
        corpora = []
        for given in GIVEN:
            if os.path.isdir(given):
                corpora.append(os.path.abspath(given))
            elif given.isdigit():
                corpus = os.path.join(root, f"corpus-{given}")
                subprocess.run([sys.executable, os.path.join(HERE, "make_corpus.py"), corpus, given, RARE],
                               check=True)
                corpora.append(corpus)
            else:
                print(f"no corpus {given}: skipped", file=sys.stderr)
        print(f"load before the search figures {load():.1f}; {os.cpu_count()} processors")
        worst = [search_figures(corpus) for corpus in corpora]
        if len(worst) > 1:
            print(f"worst over the corpora: all threads {max(w['all'] for w in worst):.2f} (goal <= 0.9), "
                  f"one thread {max(w['one'] for w in worst):.2f} (goal <= 1.0)")
        corpus = corpora[0]
        driver = Driver()
        ours_scan = driver.median(driver_request("scan_folder_file_types", {"path": corpus}))
        driver.close()
        find = median(["find", corpus, "-type", "f"])
        print(f"scan_folder_file_types {ours_scan:.3f} s  find -type f {find:.3f} s  "
              f"ratio {ours_scan / find:.2f} (goal <= 1.5)  (load {load():.1f})")
        reported, created, events, duplicates, spent = watcher_burst(root)
        print(f"watcher: {created} files made in {spent:.2f} s; {reported} reported in {events} events, "
              f"{duplicates} repeated within an event  (load {load():.1f})")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
