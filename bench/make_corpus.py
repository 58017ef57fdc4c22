#!/usr/bin/env python3
"""Writes a corpus shaped like a large project checkout for the search and scan benchmarks.

usage: make_corpus.py ROOT [FILES] [RARE]

FILES files (default 38000, about 720 MB at that count; the size grows with FILES) in nested
folders of uneven size: source and text files of every size from a few hundred bytes to a few
hundred kilobytes, a few large logs and data files of megabytes, minified scripts with very long
lines, binary files the search reads (not valid UTF-8) and images it skips, and a hidden .git
folder. The rare word RARE appears in a few files, sometimes in capitals. Seeded, so the same
arguments write the same corpus.
"""
import math
import os
import random
import sys

root = sys.argv[1]
files = int(sys.argv[2]) if len(sys.argv) > 2 else 38000
rare = sys.argv[3] if len(sys.argv) > 3 else "zqxjrareword"
TOTAL_BYTES = 720 * 1000 * 1000 * files // 38000
rng = random.Random(42)

WORDS = """
const let var function return if else for while async await import export from default class
extends new this self super try catch finally throw null undefined true false None size zero
lazy key keys token mask status string index value values item items list map set get put data
state props error path file name line count offset length buffer stream reader writer parse
render module package config option options result results request response handler callback
event events target source node nodes tree child children parent width height style color theme
layout window view panel button input output format encode decode query search match filter sort
order group table column row cell field record schema type types interface struct enum impl pub
fn mut use crate where match case switch break continue static inline void int char bool double
float unsigned long short byte bytes hash cache store load save open close read write flush sync
lock mutex thread worker queue task job timer delay retry limit max min sum avg total random seed
""".split()
UNICODE_WORDS = ["naïve", "café", "größe", "déjà", "über", "résumé", "日本語", "données", "ключ"]
PUNCT = ["(", ")", "{", "}", "[", "]", ";", ",", ".", " = ", " == ", " => ", " + ", " - ", ": ", "->"]


def make_line():
    depth = rng.choice([0, 0, 1, 1, 1, 2, 2, 3, 4])
    parts = []
    for _ in range(rng.randint(1, 10)):
        r = rng.random()
        if r < 0.02:
            parts.append(rng.choice(UNICODE_WORDS))
        elif r < 0.75:
            word = rng.choice(WORDS)
            parts.append(word.capitalize() if rng.random() < 0.15 else word)
        elif r < 0.85:
            parts.append(str(rng.randint(0, 9999)))
        else:
            parts.append(rng.choice(PUNCT))
    return "    " * depth + " ".join(parts)


POOL = [make_line() for _ in range(40000)]
POOL += [""] * 4000


def text_of(size, long_lines=False):
    """Text of about `size` bytes, lines from the pool (or lines of 5-60 KB, joined from it)."""
    out, got = [], 0
    while got < size:
        if long_lines:
            line = ";".join(rng.choices(POOL, k=rng.randint(100, 1200)))
        else:
            line = rng.choice(POOL)
        out.append(line)
        got += len(line.encode()) + 1
    return "\n".join(out) + "\n"


SOURCE_EXTS = ["ts", "tsx", "js", "py", "c", "h", "cpp", "go", "rs", "md", "json", "yaml", "css",
               "html", "txt", "java", "rb", "sh", "toml", "xml"]
# (kind, share of the files)
KINDS = [("source", 0.874), ("large", 0.003), ("minified", 0.01), ("binary", 0.04),
         ("image", 0.06), ("excluded", 0.013)]


def kind_of():
    r, acc = rng.random(), 0.0
    for kind, share in KINDS:
        acc += share
        if r < acc:
            return kind
    return "source"


def raw_size(kind):
    if kind == "source":
        return min(400_000, max(100, int(rng.lognormvariate(math.log(6000), 1.1))))
    if kind == "large":
        return rng.randint(1_000_000, 6_000_000)
    if kind == "minified":
        return rng.randint(50_000, 600_000)
    if kind == "binary":
        return min(2_000_000, max(2000, int(rng.lognormvariate(math.log(40000), 1.3))))
    if kind == "image":
        return rng.randint(2000, 60000)
    return rng.randint(2000, 200_000)


def extension(kind):
    if kind == "source":
        return rng.choice(SOURCE_EXTS)
    return {"large": rng.choice(["log", "csv", "json"]), "minified": "min.js",
            "binary": rng.choice(["wasm", "node", "pack", "gz", "jar", "pyc"]),
            "image": rng.choice(["png", "jpg"]), "excluded": rng.choice(["so", "o", "bin"])}[kind]


plan = []
for i in range(files):
    kind = kind_of()
    plan.append((kind, raw_size(kind), extension(kind)))
scale = TOTAL_BYTES / sum(size for _, size, _ in plan)

# Folders of uneven size, nested two to five deep below 40 packages.
folders = []
while sum(n for _, n in folders) < files:
    depth = rng.randint(1, 4)
    parts = [f"pkg{rng.randrange(40)}"] + [f"{rng.choice(WORDS)}{rng.randrange(6)}" for _ in range(depth)]
    folders.append((os.path.join(root, *parts), rng.randint(3, 90)))

i = 0
for folder, count in folders:
    os.makedirs(folder, exist_ok=True)
    for _ in range(count):
        if i == files:
            break
        kind, size, ext = plan[i]
        size = max(1, int(size * scale))
        path = os.path.join(folder, f"f{i}.{ext}")
        if kind in ("source", "large", "minified"):
            text = text_of(size, long_lines=kind == "minified")
            if i % 4000 == 17:
                word = rare if i % 8000 == 17 else rare.upper()
                lines = text.split("\n")
                lines.insert(rng.randrange(len(lines)), f"    here is the {word} once")
                text = "\n".join(lines)
            with open(path, "w") as out:
                out.write(text)
        else:
            with open(path, "wb") as out:
                out.write(b"\x89PNG\r\n\x1a\n\0\0" + rng.randbytes(size))
        i += 1

git = os.path.join(root, ".git", "objects")
os.makedirs(git, exist_ok=True)
for n in range(200):
    with open(os.path.join(git, f"obj{n}"), "w") as out:
        out.write(f"{rare}\n" * 10)
