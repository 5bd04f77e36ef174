"""Height maps for the photo scenes: seeded fractal noise shaped by a few masks.

A map is a square numpy array of metres above sea level; row 0 lies at the far
(+z) edge of the terrain square and column 0 at its -x edge, which is how the
renderer lays a height-field image onto the ground.
"""
import numpy as np
from PIL import Image

N = 1025


def value_noise(rng, n, cells):
    """Smooth noise in -1..1 on an n x n grid with `cells` lattice cells."""
    g = rng.uniform(-1.0, 1.0, (cells + 2, cells + 2))
    t = np.linspace(0, cells, n, endpoint=False)
    i = t.astype(int)
    f = t - i
    f = f * f * (3 - 2 * f)
    a = g[i][:, i]
    b = g[i][:, i + 1]
    c = g[i + 1][:, i]
    d = g[i + 1][:, i + 1]
    fx = f[None, :]
    fy = f[:, None]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(rng, n=N, base=4, octaves=7, gain=0.5):
    out = np.zeros((n, n))
    amp = 1.0
    cells = base
    total = 0.0
    for _ in range(octaves):
        out += amp * value_noise(rng, n, cells)
        total += amp
        amp *= gain
        cells *= 2
    return out / total


class Terrain:
    """A height map over a square of `size` metres centred on the origin."""

    def __init__(self, heights, size):
        self.h = heights
        self.size = float(size)
        self.lo = float(heights.min()) - 1.0
        self.hi = float(heights.max()) + 1.0

    def coords(self):
        """World x and z of every sample."""
        n = self.h.shape[0]
        s = np.linspace(-self.size / 2, self.size / 2, n)
        x = np.broadcast_to(s[None, :], (n, n))
        z = np.broadcast_to(s[::-1][:, None], (n, n))
        return x, z

    def height(self, x, z):
        n = self.h.shape[0]
        c = (x / self.size + 0.5) * (n - 1)
        r = (0.5 - z / self.size) * (n - 1)
        c = min(max(c, 0), n - 1.001)
        r = min(max(r, 0), n - 1.001)
        i, j = int(r), int(c)
        fr, fc = r - i, c - j
        h = self.h
        return float((h[i, j] * (1 - fc) + h[i, j + 1] * fc) * (1 - fr)
                     + (h[i + 1, j] * (1 - fc) + h[i + 1, j + 1] * fc) * fr)

    def save(self, path):
        v = (self.h - self.lo) / (self.hi - self.lo)
        Image.fromarray(np.round(v * 65535).astype(np.uint16)).save(path)

    def pov(self, path_name):
        """The height field object, placed in world metres."""
        return ('height_field { png "%s" smooth scale <%.3f, %.3f, %.3f> '
                'translate <%.3f, %.3f, %.3f> }'
                % (path_name, self.size, self.hi - self.lo, self.size,
                   -self.size / 2, self.lo, -self.size / 2))


def smoothstep(a, b, v):
    t = np.clip((v - a) / (b - a), 0, 1)
    return t * t * (3 - 2 * t)


def make(kind, seed, size=6000.0, **kw):
    """Build one of the terrain kinds used by the scenes.

    kinds: flat (farmland), hills, coast (sea beyond a shore line), lake (a lake
    in front of the camera), cliff (chalk cliff over the sea), dunes, island.
    The camera is expected near the origin looking toward -z... +z; shore lines
    are given in world metres through keywords.
    """
    rng = np.random.default_rng(seed)
    t = Terrain(np.zeros((N, N)), size)
    x, z = t.coords()
    big = fbm(rng, base=3, octaves=5)
    fine = fbm(rng, base=24, octaves=5)
    relief = kw.get('relief', 12.0)
    if kind == 'flat':
        h = 4 + relief * (0.5 + 0.5 * big) + 1.0 * fine
    elif kind == 'hills':
        h = 10 + relief * (1 + big) ** 2 + 3 * fine
    elif kind in ('coast', 'cliff', 'dunes'):
        # shore line runs along x at z = shore (wobbling); sea lies at z > shore
        shore = kw.get('shore', 200.0)
        wob = kw.get('wobble', 80.0)
        ang = np.radians(kw.get('shore_angle', 0.0))
        d = (z * np.cos(ang) - x * np.sin(ang)) - shore - wob * big
        if kind == 'cliff':
            top = kw.get('cliff_h', 90.0)
            mid = fbm(rng, base=int(size / 60), octaves=4)
            d = d + kw.get('gully', 18.0) * mid
            bw = kw.get('beach_w', 0.0)
            edge = smoothstep(-14, 4, -d - bw - 10 * fine)
            land = top * (0.85 + 0.25 * big + 0.05 * fine)
            beach = (0.2 + 0.05 * np.maximum(-d, 0)) if bw else (-2 + 0.02 * np.maximum(-d, 0))
            h = np.where(d < 0, np.maximum(land * edge, beach), -3 - 0.05 * d)
            # a broken, fluted face: strong small-scale relief where the cliff is steep
            face = edge * (1 - edge) * 4
            rough = fbm(rng, base=int(size / 6), octaves=3)
            h = h + 0.6 * fine + kw.get('rough', 6.0) * face * rough
        elif kind == 'dunes':
            dr = fbm(rng, base=int(size / 90), octaves=4)
            ridge = 1 - np.abs(dr)
            dunes = kw.get('dune_h', 18.0) * ridge ** 2 + 4 * big
            land = smoothstep(0, 120, -d)
            h = -4 - 0.03 * np.maximum(d, 0) + (6 + dunes) * land + 1.5 * smoothstep(-60, 30, -d) + 0.3 * fine
        else:
            # a beach rising gently from the waterline at d = 0, then the land behind it
            rise = kw.get('rise', 250.0)
            beach = np.minimum(0.07 * np.maximum(-d, 0), 2.2)
            land = (2 + relief * (0.5 + 0.5 * big)) * smoothstep(25, rise, -d)
            h = np.where(d < 0, beach + land, -0.05 * d) - 0.25 + 0.3 * fine
    elif kind == 'mountain':
        ridge = 1 - np.abs(fbm(rng, base=3, octaves=7, gain=0.52))
        r = np.sqrt(x ** 2 + z ** 2)
        valley = smoothstep(0, kw.get('valley_w', 700.0), np.abs(x - 0.15 * z + 200 * big))
        h = relief * (ridge ** 2.2) * (0.35 + 0.65 * valley) + 0.12 * relief * big + 30 + 2 * fine
        h = h + kw.get('detail', 0.012) * relief * fbm(rng, base=int(size / 30), octaves=3) * (0.3 + valley)
        if 'lake' in kw:
            cx, cz, rx, rz = kw['lake']
            e = np.sqrt(((x - cx) / rx) ** 2 + ((z - cz) / rz) ** 2) + 0.15 * big
            w = smoothstep(1.0, 1.5, e)
            floor = np.minimum(h, 40.0)
            h = w * h + (1 - w) * np.where(e < 1, -4.0, floor * 0.2)
            h = h - (1 - w) * 0 + w * 0
    elif kind == 'lake':
        cx, cz = kw.get('lake_centre', (0.0, 600.0))
        rx, rz = kw.get('lake_radius', (900.0, 450.0))
        r = np.sqrt(((x - cx) / rx) ** 2 + ((z - cz) / rz) ** 2) + 0.25 * big
        h = np.where(r < 1, -4 * (1 - r), (r - 1) * kw.get('bank', 8.0)) + relief * (0.5 + 0.5 * big) * smoothstep(1.0, 1.6, r)
        h = h + 0.5 * fine + 0.6
    elif kind == 'island':
        r = np.sqrt(x ** 2 + (z - kw.get('island_z', 700.0)) ** 2) / kw.get('island_r', 500.0) + 0.3 * big
        h = np.where(r < 1, relief * np.clip(1 - r, 0, None) ** 0.7, -6 * (r - 1)) + 0.5 * fine
    else:
        raise ValueError(kind)
    # flatten the pad where the sight stands so buildings sit level
    for (px, pz, pr, ph) in kw.get('pads', []):
        if ph is None:
            c = int((px / size + 0.5) * (N - 1))
            r = int((0.5 - pz / size) * (N - 1))
            ph = float(h[r, c])
        w = smoothstep(pr * 1.8, pr, np.sqrt((x - px) ** 2 + (z - pz) ** 2))
        h = h * (1 - w) + ph * w
    t.h = h
    t.lo = float(h.min()) - 1.0
    t.hi = float(h.max()) + 1.0
    return t
