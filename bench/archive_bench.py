#!/usr/bin/env python3
"""Archive extraction benchmark against bsdtar.

usage: bench/archive_bench.py [DRIVER] [MEGABYTES]
  DRIVER     the command driver of an optimised build (default build/tools/tavin-driver)
  MEGABYTES  size of each archive file (default 200)

Makes a tar.gz (GNU tar with gzip) and a zip (Info-ZIP, deflate) of the same mixed corpus, then
prints the median of five runs of extract_archive of each (the unpacking and the reply's tree)
and of `bsdtar -xf` of the same file into a fresh folder, with the ratio the target is stated in
(at most 1.2). Each of our runs starts without an extraction folder, so every run unpacks. The
driver's own start-up time, measured with a command that does nothing, is taken off.
Needs bsdtar (Debian package libarchive-tools) and zip.
"""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "tools", "tavin-driver")
MEGABYTES = int(sys.argv[2]) if len(sys.argv) > 2 else 200
RUNS = 5


def make_corpus(folder, archive_bytes):
    """Files of text and of random bytes, so the archive is about archive_bytes long."""
    rng = random.Random(11)
    words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(5000)]
    written = 0
    index = 0
    # Random bytes do not shrink; text shrinks to about a third.
    while written < archive_bytes:
        sub = os.path.join(folder, f"d{index // 100}")
        os.makedirs(sub, exist_ok=True)
        if index % 2 == 0:
            data = rng.randbytes(rng.randint(20000, 400000))
            written += len(data)
            name = f"blob{index}.bin"
        else:
            data = b" ".join(rng.choice(words) for _ in range(rng.randint(5000, 120000)))
            written += len(data) // 3
            name = f"text{index}.md"
        with open(os.path.join(sub, name), "wb") as out:
            out.write(data)
        index += 1


def timed(command, stdin=None, env=None):
    start = time.perf_counter()
    subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, check=True, env=env)
    return time.perf_counter() - start


def request(cmd, args):
    return (json.dumps({"cmd": cmd, "args": args}) + "\n").encode()


def main():
    for tool in ("bsdtar", "zip", "tar"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed (Debian packages libarchive-tools, zip, tar)")
    root = tempfile.mkdtemp(prefix="tavin-archive-bench-")
    try:
        corpus = os.path.join(root, "corpus")
        os.makedirs(corpus)
        make_corpus(corpus, MEGABYTES * 1024 * 1024)
        tgz = os.path.join(root, "corpus.tar.gz")
        zipped = os.path.join(root, "corpus.zip")
        subprocess.run(["tar", "-czf", tgz, "-C", corpus, "."], check=True)
        subprocess.run(["zip", "-q", "-r", zipped, "."], cwd=corpus, check=True)
        shutil.rmtree(corpus)
        tmp = os.path.join(root, "tmp")
        os.makedirs(tmp)
        env = dict(os.environ, TMPDIR=tmp)
        archives = os.path.join(tmp, "tavin-archives")

        def ours(path):
            shutil.rmtree(archives, ignore_errors=True)
            return timed([DRIVER], request("extract_archive", {"archivePath": path}), env)

        def theirs(path):
            dest = os.path.join(root, "bsdtar-out")
            shutil.rmtree(dest, ignore_errors=True)
            os.makedirs(dest)
            return timed(["bsdtar", "-xf", path, "-C", dest])

        idle = statistics.median(timed([DRIVER], request("cleanup_archive", {"archivePath": "none"}), env)
                                 for _ in range(RUNS))
        print(f"driver start and end  {idle:.3f} s (not counted below)")
        for label, path in (("tar.gz", tgz), ("zip", zipped)):
            ours(path)
            theirs(path)  # warm the page cache
            mine = statistics.median(ours(path) for _ in range(RUNS)) - idle
            other = statistics.median(theirs(path) for _ in range(RUNS))
            size = os.path.getsize(path) / 1024 / 1024
            print(f"{label:7} {size:6.0f} MB  extract_archive {mine:.3f} s   bsdtar -xf {other:.3f} s   "
                  f"ratio {mine / other:.2f} (target <= 1.2)")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
