"""Seeded value noise in numpy for heights, masks and jitter: the same seed and points
always give the same values, on any machine."""
import numpy as np


def _hash(ix, iy, seed):
    h = (ix.astype(np.int64) * 374761393 + iy.astype(np.int64) * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h = h ^ (h >> 16)
    return (h & 0xFFFFFF).astype(np.float64) / float(0xFFFFFF)


def value2(x, y, seed=0):
    """Smooth value noise in 0..1 at points (x, y), one lattice cell per unit."""
    x = np.asarray(x, np.float64)
    y = np.asarray(y, np.float64)
    ix, iy = np.floor(x), np.floor(y)
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = _hash(ix, iy, seed)
    b = _hash(ix + 1, iy, seed)
    c = _hash(ix, iy + 1, seed)
    d = _hash(ix + 1, iy + 1, seed)
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy


def fbm(x, y, scale=1.0, octaves=5, gain=0.5, seed=0):
    """Fractal sum of value noise, about -0.5..0.5, the largest features `scale` units."""
    x = np.asarray(x, np.float64) / scale
    y = np.asarray(y, np.float64) / scale
    out = np.zeros(np.broadcast(x, y).shape)
    amp, tot = 1.0, 0.0
    for o in range(octaves):
        out += amp * (value2(x, y, seed + 17 * o) - 0.5)
        tot += amp
        amp *= gain
        x, y = x * 2.03 + 5.3, y * 2.03 - 1.7
    return out / tot


def ridged(x, y, scale=1.0, octaves=5, seed=0):
    """Sharp-crested noise in 0..1 (ridges and cracks)."""
    return 1.0 - np.abs(2 * fbm(x, y, scale, octaves, 0.5, seed)) * 2.0


def smoothstep(e0, e1, x):
    t = np.clip((np.asarray(x, np.float64) - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def rng(seed, name):
    """A numpy generator of its own for one part of one picture."""
    import hashlib
    h = hashlib.sha256(('%s:%s' % (seed, name)).encode()).digest()
    return np.random.Generator(np.random.PCG64(int.from_bytes(h[:8], 'little')))
