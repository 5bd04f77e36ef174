"""The photographic finish and the checks every photo must pass."""
import io

import numpy as np
from PIL import Image, ImageFilter

W, H = 960, 640
SIZE_LO, SIZE_HI, SIZE_GOAL = 240_000, 340_000, 290_000


def grade(img, seed, warmth=0.0, contrast=1.0, vignette=0.22, grain=3.0, exposure=1.0, key=0.46, clarity=35):
    """Exposure, local contrast, tone curve, colour balance, vignetting and film grain.

    The exposure is metered like a camera's: the picture's mean luma is pulled
    toward `key` (gently, so that dusk stays dusk), then `exposure` is applied.
    Deterministic in seed.
    """
    # local contrast ("clarity") and a light sharpening, as a photo editor would
    img = img.filter(ImageFilter.UnsharpMask(radius=40, percent=clarity, threshold=0))
    img = img.filter(ImageFilter.UnsharpMask(radius=1.2, percent=45, threshold=1))
    a = np.asarray(img, np.float32) / 255.0
    mean = float((a[..., 0] * 0.299 + a[..., 1] * 0.587 + a[..., 2] * 0.114).mean())
    a = a * float(np.clip((key / max(mean, 0.02)) ** 0.6, 0.85, 1.8))
    # gentle S-curve around mid grey
    a = np.clip(a * exposure, 0, 1)
    a = a + 0.10 * contrast * (a - 0.5) * (1 - np.abs(2 * a - 1))
    a *= np.array([1 + 0.05 * warmth, 1.0, 1 - 0.06 * warmth], np.float32)
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    r2 = ((xx - W / 2) / (W / 2)) ** 2 + ((yy - H / 2) / (H / 2)) ** 2
    a *= (1 - vignette * np.clip(r2 / 2, 0, 1) ** 1.3)[..., None]
    rng = np.random.default_rng(seed)
    g = rng.normal(0, grain / 255.0, (H, W)).astype(np.float32)
    gc = rng.normal(0, grain * 0.4 / 255.0, (H, W, 3)).astype(np.float32)
    a = a + g[..., None] + gc
    return Image.fromarray(np.clip(np.round(a * 255), 0, 255).astype(np.uint8), 'RGB')


def luma(img):
    a = np.asarray(img, np.float32)
    return 0.299 * a[..., 0] + 0.587 * a[..., 1] + 0.114 * a[..., 2]


def flat_fraction(img):
    """Share of the 150 cells (15 x 10 of 64 x 64) whose luma deviates less than 6."""
    y = luma(img)
    cells = y.reshape(10, 64, 15, 64).transpose(0, 2, 1, 3).reshape(150, -1)
    return float((cells.std(axis=1) < 6.0).mean())


def thumb(img):
    return np.asarray(img.resize((32, 24), Image.BILINEAR), np.float32) / 255.0


def encode(img):
    """Baseline 4:2:0 JPEG with the quality chosen to land near the goal size."""
    best = None
    lo, hi = 60, 100
    while lo <= hi:
        q = (lo + hi) // 2
        buf = io.BytesIO()
        img.save(buf, 'JPEG', quality=q, subsampling=2, progressive=False, optimize=True)
        n = buf.tell()
        if best is None or abs(n - SIZE_GOAL) < abs(best[1] - SIZE_GOAL):
            best = (q, n, buf.getvalue())
        if n < SIZE_GOAL:
            lo = q + 1
        else:
            hi = q - 1
    return best
