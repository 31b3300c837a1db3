#!/usr/bin/env python3
"""Draws the images of the loading screen's UI package "HotUpdate" into its source folder.

Only the standard library and the system's SDL2_ttf (for the logo lettering) are needed:
    python3 sample/art/hotupdate_art.py
The images are kept in the repository; run this again after changing a drawing.
"""
import ctypes
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "BundleResources", "UI", "HotUpdate.ui")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


# ---- canvas -------------------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, colour, coverage=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or coverage <= 0:
            return
        r, g, b, a = colour
        a = a * min(coverage, 1.0)
        dst = self.px[y * self.w + x]
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = (c * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def shade(self, fn):
        """fn(x, y) -> (colour, coverage) or None, for every pixel centre."""
        for y in range(self.h):
            for x in range(self.w):
                got = fn(x + 0.5, y + 0.5)
                if got:
                    self.blend(x, y, got[0], got[1])

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes(max(0, min(255, int(round(v * 255)))) for v in p)
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexc(text, alpha=1.0):
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def coverage(distance):
    """Anti-aliased coverage of a signed distance (negative inside), in pixels."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def panel(c, x0, y0, x1, y1, r, top, bottom, border=None, border_width=0, gloss=0.0):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    def fn(x, y):
        d = rounded_box(x, y, cx, cy, hw, hh, r)
        if d > 1:
            return None
        t = (y - y0) / max(1, y1 - y0)
        colour = mix(top, bottom, t)
        if gloss and t < 0.45:
            colour = mix(colour, (1, 1, 1, colour[3]), gloss * (1 - t / 0.45))
        if border and d > -border_width:
            colour = mix(colour, border, coverage(-(d + border_width)) if d < -border_width + 1 else 1)
        return colour, coverage(d)
    c.shade(fn)


def disc(c, cx, cy, r, colour, soft=0.0):
    def fn(x, y):
        d = math.hypot(x - cx, y - cy) - r
        if soft:
            return colour, 1 - max(0.0, min(1.0, (d + soft) / soft))
        return (colour, coverage(d)) if d < 1 else None
    c.shade(fn)


def polygon(c, points, colour, samples=3):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    x0, x1 = max(0, int(min(xs))), min(c.w - 1, int(max(xs)) + 1)
    y0, y1 = max(0, int(min(ys))), min(c.h - 1, int(max(ys)) + 1)
    n = len(points)
    for py in range(y0, y1 + 1):
        for px in range(x0, x1 + 1):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x, y = px + (sx + 0.5) / samples, py + (sy + 0.5) / samples
                    inside = False
                    j = n - 1
                    for i in range(n):
                        xi, yi = points[i]
                        xj, yj = points[j]
                        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                            inside = not inside
                        j = i
                    hits += inside
            if hits:
                c.blend(px, py, colour, hits / (samples * samples))


# ---- lettering through SDL2_ttf -----------------------------------------------------------------

class SDLColor(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


class SDLSurface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


_ttf = None


def ttf():
    global _ttf
    if _ttf is None:
        ctypes.CDLL("libSDL2-2.0.so.0", mode=ctypes.RTLD_GLOBAL)
        _ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
        _ttf.TTF_OpenFontIndex.restype = ctypes.c_void_p
        _ttf.TTF_OpenFontIndex.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_long]
        _ttf.TTF_RenderUTF8_Blended.restype = ctypes.POINTER(SDLSurface)
        _ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, SDLColor]
        _ttf.TTF_Init()
    return _ttf


def lettering(c, text, size, cx, cy, top, bottom, shadow=None, spacing=0):
    """Centres the text on (cx, cy), filled with a vertical gradient, over an optional shadow."""
    lib = ttf()
    font = lib.TTF_OpenFontIndex(FONT.encode(), size, 0)
    glyphs = []
    for ch in text:
        s = lib.TTF_RenderUTF8_Blended(font, ch.encode(), SDLColor(255, 255, 255, 255)).contents
        data = ctypes.string_at(s.pixels, s.pitch * s.h)
        alpha = [[data[y * s.pitch + x * 4 + 3] / 255 for x in range(s.w)] for y in range(s.h)]
        glyphs.append((s.w, s.h, alpha))
    width = sum(g[0] for g in glyphs) + spacing * (len(glyphs) - 1)
    height = max(g[1] for g in glyphs)
    x = int(cx - width / 2)
    y0 = int(cy - height / 2)
    for w, h, alpha in glyphs:
        for layer in ([shadow] if shadow else []) + [None]:
            off = 4 if layer else 0
            for gy in range(h):
                colour = layer or mix(top, bottom, gy / h)
                for gx in range(w):
                    if alpha[gy][gx]:
                        c.blend(x + gx + off, y0 + gy + off, colour, alpha[gy][gx])
        x += w + spacing


# ---- the images ---------------------------------------------------------------------------------

def background():
    c = Canvas(480, 270)
    sky_top, sky_mid, horizon = hexc("0b1030"), hexc("2a2c5e"), hexc("e08a4a")
    def sky(x, y):
        t = y / 270
        colour = mix(sky_top, sky_mid, t / 0.5) if t < 0.5 else mix(sky_mid, horizon, (t - 0.5) / 0.25)
        glow = math.exp(-(((x - 330) / 110) ** 2 + ((y - 185) / 45) ** 2))
        return mix(colour, hexc("ffd58a"), glow * 0.55), 1
    c.shade(sky)
    for i in range(60):  # stars, placed by a fixed rule so the image is the same on every run
        sx, sy = (i * 137.5) % 480, (i * 71.3) % 120
        disc(c, sx, sy, 0.6 + (i % 3) * 0.3, (1, 1, 1, 0.35 + (i % 4) * 0.12))
    def ridge(base, amp, freq, phase, colour):
        pts = [(0, 270)]
        for x in range(0, 481, 6):
            y = base - amp * (0.6 * math.sin(x * freq + phase) + 0.4 * math.sin(x * freq * 2.3 + phase * 1.7))
            pts.append((x, y))
        pts.append((480, 270))
        polygon(c, pts, colour, samples=2)
    ridge(205, 26, 0.018, 0.4, hexc("3b2f55"))
    ridge(222, 18, 0.027, 2.1, hexc("261f3d"))
    # a fortress on the near hill
    keep = [(300, 232), (300, 196), (306, 196), (306, 190), (312, 190), (312, 196), (318, 196), (318, 182),
            (324, 176), (330, 182), (330, 196), (336, 196), (336, 190), (342, 190), (342, 196), (348, 196),
            (348, 232)]
    polygon(c, keep, hexc("17122a"), samples=2)
    ridge(246, 12, 0.035, 4.0, hexc("17122a"))
    for wx, wy in ((322, 200), (310, 210), (338, 210)):
        disc(c, wx, wy, 1.4, hexc("ffcc66", 0.9))
    c.save("bg.png")


def shade():
    c = Canvas(4, 128)
    c.shade(lambda x, y: ((0.02, 0.02, 0.06, 0.85 * (y / 128) ** 1.6), 1))
    c.save("shade.png")


def dim():
    c = Canvas(4, 4, (0.02, 0.02, 0.05, 0.62))
    c.save("dim.png")


def bar_track():
    c = Canvas(64, 28)
    panel(c, 0, 0, 64, 28, 14, hexc("0c0e1c", 0.85), hexc("232742", 0.85), hexc("8a7448"), 2)
    c.save("bar_track.png")


def bar_fill():
    c = Canvas(48, 20)
    panel(c, 0, 0, 48, 20, 10, hexc("ffe9a3"), hexc("e0902c"), None, 0, gloss=0.35)
    c.save("bar_fill.png")


def bar_light():
    c = Canvas(64, 64)
    def fn(x, y):
        d = math.hypot(x - 32, (y - 32) * 1.6) / 32
        return ((1, 0.95, 0.8, max(0.0, 1 - d) ** 2), 1) if d < 1 else None
    c.shade(fn)
    disc(c, 32, 32, 5, (1, 1, 1, 0.9))
    c.save("bar_light.png")


def alert_panel():
    c = Canvas(96, 96)
    panel(c, 0, 0, 96, 96, 18, hexc("2b2f52"), hexc("161830"), hexc("c9a45c"), 3)
    c.save("panel.png")


def content_bg():
    c = Canvas(48, 48)
    panel(c, 0, 0, 48, 48, 10, hexc("0d0f22", 0.75), hexc("12152c", 0.75), hexc("4b4f7a", 0.8), 1.5)
    c.save("content_bg.png")


def title_bg():
    c = Canvas(128, 48)
    pts = [(0, 0), (128, 0), (116, 24), (128, 48), (0, 48), (12, 24)]
    polygon(c, pts, hexc("8c2f2b"))
    polygon(c, [(8, 4), (120, 4), (110, 24), (120, 44), (8, 44), (18, 24)], hexc("b4443a"))
    c.save("title_bg.png")


def button(name, top, bottom, border):
    c = Canvas(260, 80)  # shown by a loader at its own size, so drawn at it
    panel(c, 2, 2, 258, 78, 18, top, bottom, border, 3, gloss=0.25)
    c.save(name)


def close_button():
    c = Canvas(56, 56)
    disc(c, 28, 28, 26, hexc("c9a45c"))
    disc(c, 28, 28, 23, hexc("8c2f2b"))
    for a in (45, 135):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        nx, ny = -dy, dx
        pts = [(28 + dx * 12 + nx * 3, 28 + dy * 12 + ny * 3), (28 + dx * 12 - nx * 3, 28 + dy * 12 - ny * 3),
               (28 - dx * 12 - nx * 3, 28 - dy * 12 - ny * 3), (28 - dx * 12 + nx * 3, 28 - dy * 12 + ny * 3)]
        polygon(c, pts, hexc("fff1d6"))
    c.save("btn_close.png")


def support_icon():
    c = Canvas(72, 72)
    disc(c, 36, 36, 34, hexc("c9a45c"))
    disc(c, 36, 36, 30, hexc("23284a"))
    lettering(c, "?", 44, 36, 34, hexc("fff1d6"), hexc("ffd27a"))
    c.save("gm_icon.png")


def gm_title_bg():
    c = Canvas(64, 32)
    panel(c, 0, 0, 64, 32, 16, hexc("0c0e1c", 0.7), hexc("0c0e1c", 0.7))
    c.save("gm_title_bg.png")


def red_dot():
    c = Canvas(20, 20)
    disc(c, 10, 10, 9, hexc("ffffff"))
    disc(c, 10, 10, 7, hexc("e23b3b"))
    c.save("red_dot.png")


def emblem(c, cx, cy):
    shield = [(cx - 62, cy - 70), (cx + 62, cy - 70), (cx + 62, cy - 5), (cx, cy + 72), (cx - 62, cy - 5)]
    polygon(c, [(x, y + 5) for x, y in shield], (0, 0, 0, 0.45))
    polygon(c, shield, hexc("c9a45c"))
    inner = [(cx - 52, cy - 60), (cx + 52, cy - 60), (cx + 52, cy - 8), (cx, cy + 58), (cx - 52, cy - 8)]
    polygon(c, inner, hexc("7d2a2a"))
    crown = [(cx - 30, cy + 2), (cx - 30, cy - 30), (cx - 15, cy - 14), (cx, cy - 42), (cx + 15, cy - 14),
             (cx + 30, cy - 30), (cx + 30, cy + 2)]
    polygon(c, crown, hexc("ffd27a"))
    polygon(c, [(cx - 36, cy + 8), (cx + 36, cy + 8), (cx + 30, cy + 18), (cx - 30, cy + 18)], hexc("ffd27a"))


def logo(name, title, size, spacing, subtitle):
    c = Canvas(640, 220)
    emblem(c, 90, 106)
    lettering(c, title, size, 412, 92, hexc("fff4d6"), hexc("e3a548"), shadow=(0.05, 0.03, 0.1, 0.6),
              spacing=spacing)
    lettering(c, subtitle, 30, 412, 178, hexc("d9cfe8"), hexc("b8acd0"), spacing=6)
    c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    for draw in (background, shade, dim, bar_track, bar_fill, bar_light, alert_panel, content_bg, title_bg,
                 close_button, support_icon, gm_title_bg, red_dot):
        draw()
    button("btn_gold.png", hexc("ffd98a"), hexc("c77a22"), hexc("fff0c8"))
    button("btn_blue.png", hexc("6f9be8"), hexc("2d4f9e"), hexc("cfe0ff"))
    logo("logo_en.png", "KORVANE", 104, 10, "RISE OF THE MARCHES")
    logo("logo_cn.png", "科尔瓦纳", 96, 10, "边境崛起")
    logo("logo_tw.png", "科爾瓦納", 96, 10, "邊境崛起")


if __name__ == "__main__":
    main()
