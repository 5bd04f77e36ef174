"""The figures every photo is checked by: near-flat cells of the 150-piece cut, each named
part's share of the frame, and how close two photos come as thumbnails.

Runs with Debian's python3.
"""
import numpy as np
from PIL import Image

FLAT_STD = 6.0            # luma standard deviation below which a 64 x 64 cell is flat
FLAT_MAX = 0.10           # share of flat cells a photo may have
SQUARE = (160, 800)       # the map marker's central 640 x 640 square (x range)


def luma(rgb):
    a = np.asarray(rgb, np.float32)
    return 0.299 * a[..., 0] + 0.587 * a[..., 1] + 0.114 * a[..., 2]


def flat_fraction(rgb):
    """Share of the 150 cells (15 x 10 of 64 x 64 pixels) whose luma deviates less than 6."""
    y = luma(rgb)
    cells = y.reshape(10, 64, 15, 64).transpose(0, 2, 1, 3).reshape(150, -1)
    return float((cells.std(axis=1) < FLAT_STD).mean())


def shares(index, depth, tags, elements):
    """For each defining element (name, minimum share, [tags]) its share of the whole
    frame and of the central square. The tag 'sky' counts the pixels that see only sky."""
    out = []
    for name, minimum, names in elements:
        m = np.zeros(index.shape, bool)
        for t in names:
            if t == 'sky':
                m |= depth > 1e6
            elif t in tags:
                m |= index == tags[t]
        full = float(m.mean())
        sq = float(m[:, SQUARE[0]:SQUARE[1]].mean())
        out.append((name, full, sq, minimum))
    return out


def thumb(path):
    """The 32 x 24 thumbnail the closest-pair figure compares (values 0..1)."""
    return np.asarray(Image.open(path).convert('RGB').resize((32, 24), Image.BILINEAR), np.float32) / 255.0


def nearest(paths):
    """For each photo the RMS distance of its thumbnail to the nearest other one:
    {key: (distance, other key)}."""
    th = {k: thumb(p) for k, p in paths.items()}
    keys = sorted(th)
    out = {}
    for a in keys:
        best = (1e9, None)
        for b in keys:
            if a != b:
                d = float(np.sqrt(((th[a] - th[b]) ** 2).mean()))
                if d < best[0]:
                    best = (d, b)
        out[a] = best
    return out
