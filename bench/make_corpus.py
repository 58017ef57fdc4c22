#!/usr/bin/env python3
"""Writes a corpus of text files for the search and scan benchmarks: FILES files in nested
folders, a hidden .git folder, and a rare word in a few files."""
import os
import random
import sys

root, files = sys.argv[1], int(sys.argv[2])
rare = sys.argv[3] if len(sys.argv) > 3 else "zqxjrareword"
rng = random.Random(42)
words = ["alpha", "beta", "gamma", "delta", "render", "module", "export", "const", "return",
         "function", "value", "index", "é", "naïve", "data", "state", "props", "error", "path"]
exts = ["md", "ts", "js", "json", "txt", "py", "css", "html", "yaml", "c"]
per_folder = 200
for i in range(files):
    folder = os.path.join(root, f"pkg{i // (per_folder * 20)}", f"mod{(i // per_folder) % 20}")
    os.makedirs(folder, exist_ok=True)
    lines = []
    for _ in range(rng.randint(10, 80)):
        lines.append(" ".join(rng.choice(words) for _ in range(rng.randint(3, 12))))
    if i % 5000 == 17:
        lines.insert(rng.randrange(len(lines)), f"here is the {rare} once")
    with open(os.path.join(folder, f"file{i}.{exts[i % len(exts)]}"), "w") as out:
        out.write("\n".join(lines) + "\n")
git = os.path.join(root, ".git", "objects")
os.makedirs(git, exist_ok=True)
for i in range(200):
    with open(os.path.join(git, f"obj{i}"), "w") as out:
        out.write(f"{rare}\n" * 10)
