#!/usr/bin/env python3
"""Small PNG reader for the install and package checks (no imaging library needed).

  pngtool.py size FILE        prints "WIDTH HEIGHT"
  pngtool.py picture FILE     fails when the image is one flat colour
  pngtool.py same A B         fails unless both show exactly the same pixels
"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, ctype, _, _, interlace = head
    bpp = {2: 3, 6: 4}.get(ctype)
    if depth != 8 or bpp is None or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced, is read here")
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        f = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                row[i] = (row[i] + a) & 255
            elif f == 2:
                row[i] = (row[i] + b) & 255
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return width, height, bpp, rows


def main():
    cmd, files = sys.argv[1], sys.argv[2:]
    if cmd == "size":
        with open(files[0], "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"{files[0]}: not a PNG file")
        print(*struct.unpack(">II", head[16:24]))
    elif cmd == "picture":
        w, h, bpp, rows = read(files[0])
        colours = {row[x:x + 3] for row in rows for x in range(0, w * bpp, bpp * 7)}
        print(f"{files[0]}: {w}x{h}, {len(colours)} colours sampled")
        if len(colours) < 2:
            sys.exit(f"{files[0]}: one flat colour")
    elif cmd == "same":
        a, b = read(files[0]), read(files[1])
        if a[:2] != b[:2]:
            sys.exit(f"{files[0]} is {a[0]}x{a[1]}, {files[1]} is {b[0]}x{b[1]}")
        # Compare colours only, so RGB and RGBA files of one picture agree.
        strip = lambda img: [bytes(v for i, v in enumerate(r) if img[2] == 3 or i % 4 != 3) for r in img[3]]
        if strip(a) != strip(b):
            sys.exit(f"{files[0]} and {files[1]} show different pictures")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
