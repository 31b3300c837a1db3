#!/usr/bin/env python3
"""Makes the city view's meshes and its fog's cloud texture in its source folder.

Only the standard library is needed:
    python3 sample/art/city_art.py
The files are kept in the repository; run this again after changing a shape.
"""
import json
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "BundleResources", "City", "View")


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def add(*vs):
    return tuple(sum(c) for c in zip(*vs))


def scale(v, s):
    return tuple(c * s for c in v)


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return scale(v, 1 / n)


class Mesh:
    def __init__(self):
        self.vertices, self.normals, self.uv, self.triangles = [], [], [], []

    def face(self, corners, uvs, inside):
        """A flat face turned away from the point `inside`: its corners run clockwise seen from
        outside, the side the engine draws."""
        edge = lambda i: tuple(b - a for a, b in zip(corners[0], corners[i]))
        n = normalise(cross(edge(1), edge(2)))
        centre = scale(add(*corners), 1 / len(corners))
        if sum(a * (b - c) for a, b, c in zip(n, centre, inside)) < 0:
            corners, uvs, n = corners[::-1], uvs[::-1], scale(n, -1)
        base = len(self.vertices)
        for corner, uv in zip(corners, uvs):
            self.vertices.append(corner)
            self.normals.append(n)
            self.uv.append(uv)
        for i in range(1, len(corners) - 1):
            self.triangles += [base, base + i, base + i + 1]

    def write(self, name):
        flat = lambda items: [round(c, 5) for item in items for c in item]
        doc = {"vertices": flat(self.vertices), "normals": flat(self.normals), "uv": flat(self.uv),
               "submeshes": [self.triangles]}
        with open(os.path.join(OUT, name + ".mesh"), "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")


def box():
    """A box of one unit standing on the ground: x and z from -0.5 to 0.5, y from 0 to 1."""
    mesh = Mesh()
    square = [(0, 0), (1, 0), (1, 1), (0, 1)]
    for n in [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]:
        u = (1, 0, 0) if abs(n[1]) > 0.5 else cross((0, 1, 0), n)
        v = cross(n, u)
        corners = [add(scale(n, 0.5), scale(u, cu), scale(v, cv), (0, 0.5, 0))
                   for cu, cv in [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]]
        mesh.face(corners, square, (0, 0.5, 0))
    return mesh


def roof():
    """A pyramid roof over the unit square, its tip one unit up."""
    mesh = Mesh()
    ring = [(-0.5, 0, -0.5), (-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 0, -0.5)]
    tip = (0, 1, 0)
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        mesh.face([a, b, tip], [(0, 0), (1, 0), (0.5, 1)], (0, 0.2, 0))
    return mesh


def plane():
    """A flat square of one unit facing up, its texture once across it."""
    mesh = Mesh()
    mesh.face([(-0.5, 0, -0.5), (-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 0, -0.5)],
              [(0, 0), (0, 1), (1, 1), (1, 0)], (0, -1, 0))
    return mesh


def gem():
    """An octahedron of one unit across, for the shot."""
    mesh = Mesh()
    ring = [(0.5, 0, 0), (0, 0, 0.5), (-0.5, 0, 0), (0, 0, -0.5)]
    for tip in [(0, 0.5, 0), (0, -0.5, 0)]:
        for i in range(4):
            a, b = ring[i], ring[(i + 1) % 4]
            mesh.face([a, b, tip], [(0, 0), (1, 0), (0.5, 1)], (0, 0, 0))
    return mesh


def clouds(size=64, seed=7):
    """Grey value noise that tiles, in two octaves: light where the fog is thin."""
    rng = random.Random(seed)
    pixels = bytearray()
    octaves = []
    for cells in (4, 8, 16):
        octaves.append((cells, [[rng.random() for _ in range(cells)] for _ in range(cells)]))

    def sample(cells, grid, x, y):
        fx, fy = x * cells / size, y * cells / size
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        at = lambda i, j: grid[j % cells][i % cells]
        top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx
        bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx
        return top * (1 - ty) + bottom * ty

    for y in range(size):
        pixels.append(0)
        for x in range(size):
            v = sum(sample(c, g, x, y) * w for (c, g), w in zip(octaves, (0.55, 0.3, 0.15)))
            grey = int(165 + 90 * v)
            pixels += bytes((grey, grey, min(255, grey + 8), 255))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(pixels), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, "Clouds.png"), "wb") as f:
        f.write(png)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    box().write("Box")
    roof().write("Roof")
    plane().write("Plane")
    gem().write("Gem")
    clouds()
