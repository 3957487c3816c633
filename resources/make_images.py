#!/usr/bin/env python3
"""Draws the program's pictures and writes them next to this script.

tsvetolin.svg  the icon as a scalable drawing, for desktops that want large icons
icon-32.png    32 x 32, 16 colours: the application icon (a resistor with five bands)
icon-N.png     the scalable drawing rendered at 16, 22, 24, 48, 64, 128 and 256 pixels
tsvetolin.ico  all of them for Windows: 16 to 48 as 32-bit bitmaps, 64 and up as PNG
logo@4x.png    292 x 288: the About picture (73 x 72 in its first drawing) four times as finely,
               so that it stays sharp when stretched and on high-density screens

Run it after changing the drawing; the outputs are checked in so that a build needs no Python.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The marking drawn everywhere: brown-black-black-red, gold tolerance (10 kOhm 5%).
BANDS = ["#7a3b12", "#1c1c1c", "#1c1c1c", "#cc1f1a", "#d4a62a"]


def icon_pixels():
    """32 x 32 pixels as colour strings, None for transparent."""
    size = 32
    px = [[None] * size for _ in range(size)]
    # Leads: grey wire with a darker lower edge.
    for x in range(size):
        px[15][x] = "#a8a8a8"
        px[16][x] = "#6e6e6e"
    # Body: a rounded bar with a highlight on top and a shadow below.
    left, right, top, bottom = 4, 27, 9, 22
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            corner = (x in (left, right)) and (y in (top, bottom))
            if corner:
                continue
            edge = x in (left, right) or y in (top, bottom)
            if edge:
                px[y][x] = "#5a4220"
            elif y == top + 1:
                px[y][x] = "#f7ead0"
            elif y >= bottom - 2:
                px[y][x] = "#c9a86e"
            else:
                px[y][x] = "#e6cc98"
    # Bands: four close together, the tolerance band set apart.
    for colour, x0 in zip(BANDS, (7, 10, 13, 16, 22)):
        for y in range(top + 1, bottom):
            for x in (x0, x0 + 1):
                px[y][x] = colour
        px[top + 1][x0] = "#f2d889" if colour == BANDS[4] else px[top + 1][x0]
    return px


def hex_rgb(c):
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def write_png(path, pixels):
    with open(path, "wb") as f:
        f.write(png_bytes(rgba_of_icon(pixels)))


# The scalable drawing, shape by shape on a 128 x 128 canvas: (kind, x, y, w, h, rx, fill,
# stroke colour, stroke width), painted in order. write_svg and render_drawing share it.
def drawing():
    shapes = [
        ("rect", 2, 59, 124, 5, 0, "#b4b4b4", None, 0),
        ("rect", 2, 64, 124, 5, 0, "#6e6e6e", None, 0),
        ("rect", 16, 34, 96, 60, 18, "#e6cc98", "#5a4220", 3),
        ("rect", 26, 40, 76, 8, 4, "#f7ead0", None, 0),
        ("rect", 26, 80, 76, 8, 4, "#c9a86e", None, 0),
    ]
    for colour, x in zip(BANDS, (30, 42, 54, 66, 88)):
        shapes.append(("rect", x, 38, 8, 52, 0, colour, None, 0))
    return shapes


def inside_rounded(px, py, x, y, w, h, r):
    if px < x or px > x + w or py < y or py > y + h:
        return False
    r = min(r, w / 2, h / 2)
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def render_drawing(size, samples=4):
    """The scalable drawing as size x size RGBA pixels, anti-aliased by supersampling."""
    scale = 128.0 / size
    shapes = drawing()
    pixels = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    px = (i + (si + 0.5) / samples) * scale
                    py = (j + (sj + 0.5) / samples) * scale
                    colour = None
                    for _, x, y, w, h, rx, fill, stroke, sw in shapes:
                        if stroke and inside_rounded(px, py, x - sw / 2, y - sw / 2, w + sw, h + sw, rx + sw / 2):
                            inner = inside_rounded(px, py, x + sw / 2, y + sw / 2, w - sw, h - sw, max(0, rx - sw / 2))
                            colour = fill if inner else stroke
                        elif inside_rounded(px, py, x, y, w, h, rx):
                            colour = fill
                    if colour:
                        r, g, b = hex_rgb(colour)
                        acc[0] += r
                        acc[1] += g
                        acc[2] += b
                        acc[3] += 1
            n = samples * samples
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]),
                            round(255 * acc[3] / n)))
        pixels.append(row)
    return pixels


def rgba_of_icon(pixels):
    return [[hex_rgb(c) + (255,) if c else (0, 0, 0, 0) for c in row] for row in pixels]


def png_bytes(rgba):
    h, w = len(rgba), len(rgba[0])
    raw = bytearray()
    for row in rgba:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def bmp_icon_bytes(rgba):
    size = len(rgba)
    xor = bytearray()
    mask = bytearray()
    stride = ((size + 31) // 32) * 4
    for row in reversed(rgba):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def write_multi_ico(path, images):
    """images: (size, rgba) pairs; up to 48 pixels as bitmaps, larger as PNG."""
    entries = [(size, bmp_icon_bytes(rgba) if size <= 48 else png_bytes(rgba)) for size, rgba in images]
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for size, data in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(directory + b"".join(data for _, data in entries))


def logo_rgba(scale):
    """The About picture drawn scale times as finely: the same shapes, sampled on a finer grid."""
    w, h = 73 * scale, 72 * scale

    def mix(a, b, t):
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

    cy, left, right, half, cap = 36.0, 10.0, 62.0, 12.0, 6.0
    band_colours = [hex_rgb(c) for c in BANDS]
    band_left = (19, 26, 33, 40, 52)

    def colour_at(u, v):
        t = (u + v) / (73 + 72)
        c = mix((226, 234, 244), (176, 192, 214), t)
        if abs(v - cy) <= 2.5:
            c = mix((220, 220, 220), (110, 110, 110), (v - cy + 2.5) / 5)
        dy = (v - cy) / (half + 0.5)
        dx = 0.0
        if u < left + cap:
            dx = (left + cap - u) / (cap + 0.5)
        elif u > right - cap:
            dx = (u - (right - cap)) / (cap + 0.5)
        if dx * dx + dy * dy <= 1.0:
            light = 1.0 - 0.55 * ((dy + 0.45) ** 2)
            c = tuple(c2 * light + 18 for c2 in (232, 204, 150))
            for rgb, x0 in zip(band_colours, band_left):
                if x0 - 0.5 <= u < x0 + 3.5 and dy * dy <= 0.98 and abs(v - cy) < half - 0.5:
                    light = 1.0 - 0.5 * ((dy + 0.45) ** 2)
                    c = tuple(c2 * light + 30 * (1 - abs(dy)) for c2 in rgb)
        return c

    rgba = []
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = colour_at((x + sx) / scale - 0.5, (y + sy) / scale - 0.5)
                    for k in range(3):
                        acc[k] += c[k]
            row.append(tuple(max(0, min(255, round(a / 4))) for a in acc) + (255,))
        rgba.append(row)
    return rgba


def write_svg(path):
    lines = []
    for _, x, y, w, h, rx, fill, stroke, sw in drawing():
        corner = f' rx="{rx}"' if rx else ""
        outline = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ' stroke="none"'
        lines.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}"{corner} fill="{fill}"{outline}/>')
    body = "\n".join(lines)
    svg = f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
{body}
</svg>
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    icon = icon_pixels()
    assert len({c for row in icon for c in row}) <= 16
    write_png(os.path.join(HERE, "icon-32.png"), icon)
    write_svg(os.path.join(HERE, "tsvetolin.svg"))
    # The hand-drawn 32-pixel icon stays as it is; every other size comes from the drawing.
    images = []
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        rgba = rgba_of_icon(icon) if size == 32 else render_drawing(size)
        if size != 32:
            with open(os.path.join(HERE, "icon-%d.png" % size), "wb") as f:
                f.write(png_bytes(rgba))
        if size != 22:
            images.append((size, rgba))
    write_multi_ico(os.path.join(HERE, "tsvetolin.ico"), images)
    with open(os.path.join(HERE, "logo@4x.png"), "wb") as f:
        f.write(png_bytes(logo_rgba(4)))


if __name__ == "__main__":
    main()
