#!/usr/bin/env python3
"""Colour-vision checks of the palette (no packages beyond Python's own).

  cvd.py distances [PALETTE_JSON]     the CIE76 distances (ΔE*ab) between the meanings' colours,
                                      normal and under protanopia, deuteranopia and tritanopia
                                      (Machado 2009, severity 1), with the normal palette and with
                                      the colour-blind one ("colorBlind" pairs applied), and each
                                      colour's contrast ratio against the night background
  cvd.py simulate IN.png OUT_PREFIX   writes OUT_PREFIX-protan.png, -deutan.png, -tritan.png
  cvd.py search [PALETTE_JSON]        looks for replacement colours that keep every pair of
                                      meanings apart in all four visions (prints a proposal)
"""
import json
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PALETTE = os.path.join(HERE, "..", "..", "assets", "palette.json")

MACHADO = {
    "protan": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deutan": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritan": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
VISIONS = ["normal", "protan", "deutan", "tritan"]

# The meanings that share the arena or the HUD, by palette name. Pairs of one family (the two
# deadly colours, the gold of hoops and power-up walls) are not compared.
MEANINGS = ["silk", "wallPlain", "wallReflect", "wallBounce", "danger", "enemy", "hoop", "comboTarget", "ruby", "eye"]
SAME_FAMILY = {frozenset(("danger", "enemy")), frozenset(("danger", "ruby")), frozenset(("enemy", "ruby"))}


def hex_rgb(h):
    if isinstance(h, dict):
        h = h["base"]
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def to_lin(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, vision):
    if vision == "normal":
        return rgb
    m = MACHADO[vision]
    lin = [to_lin(c) for c in rgb]
    return tuple(to_srgb(sum(m[r][k] * lin[k] for k in range(3))) for r in range(3))


def lab(rgb):
    r, g, b = (to_lin(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def delta_e(a, b):
    la, lb = lab(a), lab(b)
    return sum((p - q) ** 2 for p, q in zip(la, lb)) ** 0.5


def luminance(rgb):
    r, g, b = (to_lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def load(path):
    with open(path) as f:
        data = json.load(f)
    colors = {k: hex_rgb(v) for k, v in data["colors"].items()}
    pairs = [(p["name"], hex_rgb(p["to"])) for p in data.get("colorBlind", {}).get("pairs", [])]
    return colors, pairs


def remapped(colors, pairs):
    """The palette's colours as the colour-blind remap shows them (exact at each pair's colour)."""
    table = {colors[name]: to for name, to in pairs}
    return {k: table.get(tuple(v), v) for k, v in colors.items()}


def pair_list():
    out = []
    for i, a in enumerate(MEANINGS):
        for b in MEANINGS[i + 1:]:
            if frozenset((a, b)) not in SAME_FAMILY:
                out.append((a, b))
    return out


def min_distances(colors):
    res = {}
    for v in VISIONS:
        sim = {k: simulate(colors[k], v) for k in MEANINGS}
        worst = min(((delta_e(sim[a], sim[b]), a, b) for a, b in pair_list()))
        res[v] = worst
    return res


def cmd_distances(path):
    colors, pairs = load(path)
    after = remapped(colors, pairs)
    night = colors["night"]
    print("pair".ljust(26) + "".join(f"{v:>16}" for v in VISIONS))
    print(" " * 26 + "".join(f"{'before -> after':>16}" for _ in VISIONS))
    for a, b in pair_list():
        row = f"{a}/{b}".ljust(26)
        for v in VISIONS:
            d0 = delta_e(simulate(colors[a], v), simulate(colors[b], v))
            d1 = delta_e(simulate(after[a], v), simulate(after[b], v))
            row += f"{d0:7.1f} ->{d1:6.1f}"
        print(row)
    print("least distance".ljust(26) + "".join(
        f"{min_distances(colors)[v][0]:7.1f} ->{min_distances(after)[v][0]:6.1f}" for v in VISIONS))
    for v in VISIONS:
        d, a, b = min_distances(after)[v]
        print(f"after, {v}: closest pair {a}/{b} at {d:.1f}")
    print("contrast against night (before -> after):")
    for k in MEANINGS:
        print(f"  {k:14} {contrast(colors[k], night):5.2f} -> {contrast(after[k], night):5.2f}")


def cmd_search(path, seed=1, rounds=4000):
    colors, _ = load(path)
    night = colors["night"]
    free = ["wallReflect", "wallBounce", "danger", "enemy", "hoop", "comboTarget", "ruby", "eye"]
    rng = random.Random(seed)

    def score(c):
        worst = min(min_distances(c)[v][0] for v in VISIONS)
        drift = sum(delta_e(c[k], colors[k]) for k in free) / len(free)
        if any(contrast(c[k], night) < 3.0 for k in MEANINGS):
            return -1e9
        return worst - 0.05 * drift

    best = dict(colors)
    best_score = score(best)
    for _ in range(rounds):
        trial = dict(best)
        k = rng.choice(free)
        trial[k] = tuple(min(1.0, max(0.0, c + rng.gauss(0, 0.12))) for c in trial[k])
        s = score(trial)
        if s > best_score:
            best, best_score = trial, s
    for k in free:
        print(f"{k:14} #{''.join(f'{round(c * 255):02X}' for c in colors[k])} -> "
              f"#{''.join(f'{round(c * 255):02X}' for c in best[k])}")
    print("least distance per vision:", {v: round(min_distances(best)[v][0], 1) for v in VISIONS})


# -- PNG in and out (8-bit RGB or RGBA, non-interlaced: what the game writes) --

def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA only"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def write_png(path, w, h, rows, bpp):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda k, d: struct.pack(">I", len(d)) + k + d + struct.pack(">I", zlib.crc32(k + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2 if bpp == 3 else 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def cmd_simulate(src, prefix):
    w, h, bpp, rows = read_png(src)
    for v in ("protan", "deutan", "tritan"):
        cache, out = {}, []
        for r in rows:
            line = bytearray(r)
            for x in range(0, len(line), bpp):
                key = bytes(line[x:x + 3])
                if key not in cache:
                    s = simulate(tuple(c / 255 for c in key), v)
                    cache[key] = bytes(round(c * 255) for c in s)
                line[x:x + 3] = cache[key]
            out.append(line)
        write_png(f"{prefix}-{v}.png", w, h, out, bpp)
        print(f"{prefix}-{v}.png")


if __name__ == "__main__":
    args = sys.argv[1:]
    if not args or args[0] not in ("distances", "simulate", "search"):
        print(__doc__)
        sys.exit(2)
    if args[0] == "distances":
        cmd_distances(args[1] if len(args) > 1 else DEFAULT_PALETTE)
    elif args[0] == "search":
        cmd_search(args[1] if len(args) > 1 else DEFAULT_PALETTE)
    else:
        cmd_simulate(args[1], args[2])
