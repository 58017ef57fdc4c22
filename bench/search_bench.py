#!/usr/bin/env python3
"""Search, scan and watcher benchmarks against the tools a user would pick instead.

usage: bench/search_bench.py [DRIVER] [FILES]
  DRIVER  the command driver of an optimised build (default build/tools/tavin-driver)
  FILES   corpus size (default 50000)

Prints the median of five runs of each and the ratios the targets are stated in:
search_files (rare literal) against `rg --no-ignore -n -j1` (at most 1.0) and against ripgrep
with its own threads (at most 1.5); scan_folder_file_types against `find DIR -type f` (at most
1.5); and 10,000 files created at once in a watched folder: every path reported once, in a few
events. Ratios are measured in the same run, on the same corpus; the driver's own start-up time, measured
with a command that does nothing, is taken off the command timings.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "tools", "tavin-driver")
FILES = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
RARE = "zqxjrareword"
RUNS = 5


def timed(command, stdin=None):
    start = time.perf_counter()
    subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def median(command, stdin=None):
    timed(command, stdin)  # warm the page cache
    return statistics.median(timed(command, stdin) for _ in range(RUNS))


def driver_request(cmd, args):
    return (json.dumps({"cmd": cmd, "args": args}) + "\n").encode()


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
        sys.exit("ripgrep (Debian package ripgrep) is needed")
    root = tempfile.mkdtemp(prefix="tavin-bench-")
    try:
        corpus = os.path.join(root, "corpus")
        subprocess.run([sys.executable, os.path.join(HERE, "make_corpus.py"), corpus, str(FILES), RARE], check=True)
        options = {"caseSensitive": True, "regex": False, "extensionFilter": [], "folderFilter": ""}
        search = driver_request("search_files", {"path": corpus, "query": RARE, "options": options})
        scan = driver_request("scan_folder_file_types", {"path": corpus})
        # The driver's own start and end, taken off the command timings below.
        idle = median([DRIVER], driver_request("stop_watching", {"watcherId": "none"}))
        ours = median([DRIVER], search) - idle
        rg1 = median(["rg", "--no-ignore", "-n", "-j1", RARE, corpus])
        rg = median(["rg", "--no-ignore", "-n", RARE, corpus])
        ours_scan = median([DRIVER], scan) - idle
        find = median(["find", corpus, "-type", "f"])
        print(f"driver start and end  {idle:.3f} s (not counted below)")
        print(f"search_files          {ours:.3f} s")
        print(f"rg -j1                {rg1:.3f} s   ratio {ours / rg1:.2f} (target <= 1.0)")
        print(f"rg (own threads)      {rg:.3f} s   ratio {ours / rg:.2f} (target <= 1.5)")
        print(f"scan_folder_file_types {ours_scan:.3f} s")
        print(f"find -type f          {find:.3f} s   ratio {ours_scan / find:.2f} (target <= 1.5)")
        reported, created, events, duplicates, spent = watcher_burst(root)
        print(f"watcher: {created} files made in {spent:.2f} s; {reported} reported in {events} events, "
              f"{duplicates} repeated within an event")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
