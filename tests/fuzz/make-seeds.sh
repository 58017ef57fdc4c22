#!/usr/bin/env bash
# Regenerates the small seed inputs of the fuzz targets (python3, GNU tar, 7zz from 7zip).
set -euo pipefail
cd "$(dirname "$0")"
rm -rf seeds && mkdir -p seeds/zip seeds/tar seeds/deflate64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - seeds <<'PY'
import io, os, stat, sys, zipfile
out = sys.argv[1]
text = b"line of text\n" * 40 + bytes(range(256))
for name, method in [("stored", zipfile.ZIP_STORED), ("deflate", zipfile.ZIP_DEFLATED),
                     ("bzip2", zipfile.ZIP_BZIP2), ("lzma", zipfile.ZIP_LZMA)]:
    with zipfile.ZipFile(f"{out}/zip/{name}.zip", "w", method) as z:
        z.writestr("dir/", b"")
        z.writestr("dir/a.txt", text)
        z.writestr("b.txt", b"bee")
        link = zipfile.ZipInfo("dir/link")
        link.create_system = 3
        link.external_attr = (stat.S_IFLNK | 0o777) << 16
        z.writestr(link, b"a.txt")
with zipfile.ZipFile(f"{out}/zip/zip64.zip", "w", zipfile.ZIP_DEFLATED, allowZip64=True) as z:
    with z.open("big.txt", "w", force_zip64=True) as f:
        f.write(text)
PY
printf 'small data, small data, small data\n' >"$work/s.txt"
(cd "$work" && 7zz a -tzip -mm=Deflate64 "$OLDPWD/seeds/zip/deflate64.zip" s.txt >/dev/null)
python3 - seeds/zip/deflate64.zip seeds/deflate64/stream.bin <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
n, m = struct.unpack("<HH", d[26:30])
size = struct.unpack("<I", d[18:22])[0]
open(sys.argv[2], "wb").write(d[30 + n + m:30 + n + m + size])
PY

mkdir -p "$work/t/d/e" && printf 'f\n' >"$work/t/d/f.txt" && ln -s f.txt "$work/t/d/l"
ln "$work/t/d/f.txt" "$work/t/h.txt" && printf 'x\n' >"$work/t/d/e/$(printf 'n%.0s' {1..120}).txt"
tar -C "$work/t" -b1 --format=gnu -cf "$work/gnu.tar" .
tar -C "$work/t" -b1 --format=pax -cf "$work/pax.tar" .
for f in gnu pax; do
  { printf '\x02'; cat "$work/$f.tar"; } >"seeds/tar/$f-plain"
  { printf '\x00'; gzip -9c "$work/$f.tar"; } >"seeds/tar/$f-gzip"
  { printf '\x01'; bzip2 -9c "$work/$f.tar"; } >"seeds/tar/$f-bzip2"
done
ls -l seeds/*
