"""The photographic finish of a render and the JPEG it becomes: denoising guided by the
albedo, normal and depth passes, haze from the depth, white balance and exposure per
photo, the weather's grade (black point, tone curve, saturation), vignette, slight
lateral colour fringing, grain, and the quality search that lands each file in its
size range.

Runs with Debian's python3 (numpy, OpenCV, PIL), outside Blender.
"""
import io
import math

import cv2
import numpy as np
from PIL import Image

W, H = 960, 640
SIZE_LO, SIZE_HI, SIZE_GOAL = 120_000, 350_000, 290_000
SKY_DEPTH = 1e6          # depth of pixels that see only the sky (metres)


# ---------------------------------------------------------------- denoising

def _shift(a, dy, dx):
    return np.roll(np.roll(a, dy, 0), dx, 1)


def denoise(image, albedo, normal, depth, strength=1.0, passes=5):
    """Edge-avoiding a-trous filtering of the illumination (image / albedo): five
    passes of a 5 x 5 B-spline at doubling spacing, each tap weighted by how alike its
    normal, depth, albedo and brightness are. The albedo is multiplied back in, so
    texture detail stays sharp while the sampling noise goes."""
    eps = 0.02
    alb = np.maximum(albedo, 0.0)
    sky = depth > SKY_DEPTH
    illum = image / (alb + eps)
    nrm = normal / (np.linalg.norm(normal, axis=-1, keepdims=True) + 1e-6)
    logd = np.log(np.minimum(depth, 1e5) + 0.1)
    lum = lambda a: 0.2126 * a[..., 0] + 0.7152 * a[..., 1] + 0.0722 * a[..., 2]
    kern = np.array([1, 4, 6, 4, 1], np.float32) / 16.0
    out = illum.astype(np.float32)
    for it in range(passes):
        step = 1 << it
        acc = np.zeros_like(out)
        wsum = np.zeros(out.shape[:2], np.float32)
        l0 = np.log1p(lum(out))
        # brightness may differ less and less as the passes widen
        k_l = 2.5 * (1 + it) / strength
        for i, ky in enumerate(kern):
            for j, kx in enumerate(kern):
                dy, dx = (i - 2) * step, (j - 2) * step
                o = _shift(out, dy, dx)
                if dy == 0 and dx == 0:
                    ws = np.full(wsum.shape, ky * kx, np.float32)
                else:
                    wn = np.clip((nrm * _shift(nrm, dy, dx)).sum(-1), 0, 1) ** 16
                    wd = np.exp(-np.abs(logd - _shift(logd, dy, dx)) * 10.0)
                    wa = np.exp(-np.abs(alb - _shift(alb, dy, dx)).sum(-1) * 12.0)
                    wl = np.exp(-np.abs(l0 - np.log1p(lum(o))) * k_l)
                    ws = (ky * kx) * wn * wd * wa * wl * (_shift(sky, dy, dx) == sky)
                acc += o * ws[..., None]
                wsum += ws
        out = acc / wsum[..., None]
    res = out * (alb + eps)
    # where a pixel mixes a near thing with the sky or with something far behind (a
    # leaf's edge), the first hit's albedo and depth do not describe it: keep it raw
    near_sky = cv2.dilate(sky.astype(np.uint8), np.ones((3, 3), np.uint8)) > 0
    ld = np.log(np.minimum(depth, 1e5) + 0.1).astype(np.float32)
    jump = (cv2.dilate(ld, np.ones((3, 3), np.uint8)) - cv2.erode(ld, np.ones((3, 3), np.uint8))) > 0.7
    raw = near_sky | jump
    soft = cv2.GaussianBlur(raw.astype(np.float32), (0, 0), 0.8)[..., None]
    res = res * (1 - soft) + image * soft
    res[sky] = smooth_sky(image, sky, strength)[sky]
    return res


def smooth_sky(image, sky, strength=1.0, passes=3):
    """The sampling noise of the painted clouds taken out of the pixels that see only
    sky: three a-trous passes (spacing 1, 2, 4) among sky pixels, each tap weighted by
    how alike its colour is (log per channel), so a cloud's edge against the blue and
    the blue itself stay as they are while the mottle inside goes."""
    kern = np.array([1, 4, 6, 4, 1], np.float32) / 16.0
    out = image.astype(np.float32)
    m = sky.astype(np.float32)
    for it in range(passes):
        step = 1 << it
        lg = np.log(np.maximum(out, 0.0) + 0.01)
        k_c = 5.0 * (1 + it) / strength
        acc = np.zeros_like(out)
        wsum = np.zeros(out.shape[:2], np.float32)
        for i, ky in enumerate(kern):
            for j, kx in enumerate(kern):
                dy, dx = (i - 2) * step, (j - 2) * step
                wc = np.exp(-np.abs(lg - _shift(lg, dy, dx)).sum(-1) * k_c)
                ws = (ky * kx) * wc * _shift(m, dy, dx)
                acc += _shift(out, dy, dx) * ws[..., None]
                wsum += ws
        out = np.where(sky[..., None], acc / np.maximum(wsum, 1e-8)[..., None], out)
    return out


# ---------------------------------------------------------------- light and colour

def kelvin_rgb(t):
    """Linear RGB of a black body at t kelvin, green = 1."""
    t = t / 100.0
    r = 255.0 if t <= 66 else 329.7 * (t - 60) ** -0.1332
    g = 99.47 * math.log(t) - 161.1 if t <= 66 else 288.1 * (t - 60) ** -0.0755
    b = 255.0 if t >= 66 else (0.0 if t <= 19 else 138.5 * math.log(t - 10) - 305.0)
    c = np.clip(np.array([r, g, b]) / 255.0, 1e-3, 1) ** 2.2
    return c / c[1]


def white_balance(img, kelvin, tint=0.0):
    """As a camera set to `kelvin` would record a scene lit at 6500 K: below 6500 the
    picture comes out cooler, above it warmer. `tint` > 0 adds magenta."""
    gain = kelvin_rgb(6500) / kelvin_rgb(kelvin)
    gain = gain / gain[1]
    gain = gain * np.array([1 + 0.5 * tint, 1 - tint, 1 + 0.5 * tint])
    return img * gain.astype(np.float32)


def haze(img, depth, distance, density=1.0, colour=None, start=30.0):
    """Aerial perspective: far things fade into the colour of the horizon, which is
    taken from the sky just above the horizon in each column (so it is brighter toward
    the sun) when the sky shows, else from `colour`."""
    d = np.minimum(depth, 3e4)
    t = 1.0 - np.exp(-np.maximum(d - start, 0) / max(distance, 1.0) * density)
    sky = depth > SKY_DEPTH
    col = None
    if sky.mean() > 0.02:
        # lowest sky pixel of each column and a few above it
        h = img.shape[0]
        rows = np.arange(h)[:, None]
        low = np.where(sky, rows, -1).max(0)
        cols = np.zeros((img.shape[1], 3), np.float32)
        have = low >= 0
        for k, y in enumerate(low):
            if y >= 0:
                cols[k] = img[max(0, y - 6):y + 1, k].mean(0)
        if have.any():
            idx = np.arange(img.shape[1])
            for c in range(3):
                cols[:, c] = np.interp(idx, idx[have], cols[have, c])
            cols = cv2.GaussianBlur(cols[None], (0, 0), 25)[0]
            col = np.broadcast_to(cols[None], img.shape)
    if col is None:
        col = np.broadcast_to(np.asarray(colour or (0.6, 0.65, 0.7), np.float32), img.shape)
    out = img * (1 - t[..., None]) + col * t[..., None]
    out[sky] = img[sky]
    return out


def meter(img, key=0.18):
    """Exposure gain that brings the centre-weighted log-average luminance to `key`."""
    lum = 0.2126 * img[..., 0] + 0.7152 * img[..., 1] + 0.0722 * img[..., 2]
    h, w = lum.shape
    yy, xx = np.mgrid[0:h, 0:w]
    wgt = np.exp(-(((xx - w / 2) / (0.45 * w)) ** 2 + ((yy - h / 2) / (0.5 * h)) ** 2))
    la = np.exp((np.log(lum + 1e-4) * wgt).sum() / wgt.sum())
    return key / la


# The tone curve: display value (sRGB-encoded) against stops from the metered key. The
# toe reaches black about 7 stops under the key; the shoulder puts what is 3 stops over
# it (sunlit white walls, chalk, surf, the sky by the sun) at 0.94 and rolls off to white
# by 5 stops, as a colour negative printed for a travel photograph does.
CURVE = ((-9.0, 0.0), (-7.0, 0.006), (-6.0, 0.014), (-5.0, 0.032), (-4.0, 0.068),
         (-3.0, 0.125), (-2.0, 0.205), (-1.0, 0.315), (0.0, 0.46), (1.0, 0.635),
         (2.0, 0.815), (2.5, 0.89), (3.0, 0.94), (4.0, 0.985), (5.0, 0.998), (6.5, 1.0))

# The grade of each weather, which a recipe's FINISH multiplies (contrast, saturation)
# or replaces (white, black): `contrast` steepens the curve about the key, `white` is
# the stops over the key that print at 0.94, `black` the share of the veiling light
# (the darkest 0.5 % of the frame, at most `black_max` of the key) taken off as a
# printer sets the black point.
GRADE = {
    'clear':    dict(contrast=1.10, white=2.8, black=0.85, saturation=1.06),
    'fair':     dict(contrast=1.08, white=2.9, black=0.85, saturation=1.05),
    'breezy':   dict(contrast=1.08, white=2.9, black=0.85, saturation=1.04),
    'broken':   dict(contrast=1.08, white=3.0, black=0.8, saturation=1.03),
    'golden':   dict(contrast=1.10, white=3.0, black=0.85, saturation=1.05),
    'hazy':     dict(contrast=1.0, white=3.1, black=0.6, saturation=1.0),
    'overcast': dict(contrast=0.96, white=3.2, black=0.5, saturation=0.98),
    'stormy':   dict(contrast=1.12, white=3.0, black=0.85, saturation=0.98),
    'mist':     dict(contrast=0.92, white=3.3, black=0.25, saturation=0.98),
    'rain':     dict(contrast=0.95, white=3.2, black=0.5, saturation=0.95),
    'snow':     dict(contrast=1.05, white=3.1, black=0.7, saturation=1.02),
    'dusk':     dict(contrast=1.06, white=3.0, black=0.8, saturation=1.04),
    'night':    dict(contrast=1.05, white=3.2, black=0.8, saturation=1.0),
}


def _pchip(xs, ys, x):
    """Monotone cubic through the points (Fritsch-Carlson), evaluated at x."""
    xs, ys = np.asarray(xs, float), np.asarray(ys, float)
    h = np.diff(xs)
    d = np.diff(ys) / h
    m = np.zeros_like(ys)
    with np.errstate(divide='ignore', invalid='ignore'):
        inner = 3 * (h[:-1] + h[1:]) / ((2 * h[1:] + h[:-1]) / d[:-1] + (h[1:] + 2 * h[:-1]) / d[1:])
    m[1:-1] = np.where(d[:-1] * d[1:] > 0, inner, 0.0)
    m[0], m[-1] = d[0], d[-1]
    i = np.clip(np.searchsorted(xs, x) - 1, 0, len(h) - 1)
    t = (x - xs[i]) / h[i]
    t2, t3 = t * t, t * t * t
    return ((2 * t3 - 3 * t2 + 1) * ys[i] + (t3 - 2 * t2 + t) * h[i] * m[i]
            + (-2 * t3 + 3 * t2) * ys[i + 1] + (t3 - t2) * h[i] * m[i + 1])


def tone_lut(contrast=1.0, white=3.0, n=2048, lo=-12.0, hi=8.0):
    """The curve as a table over stops (lo..hi): contrast scales the stops about the
    key, `white` stretches the shoulder so that `white` stops print at 0.94."""
    xs, ys = zip(*CURVE)
    s = np.linspace(lo, hi, n)
    t = np.where(s < 0, s * contrast, s * contrast * 3.0 / white)
    v = _pchip(xs, ys, np.clip(t, xs[0], xs[-1]))
    return s, np.clip(v, 0, 1).astype(np.float32)


def _linear(v):
    return np.where(v <= 0.04045, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)


def _encode(y):
    y = np.clip(y, 0, 1)
    return np.where(y <= 0.0031308, 12.92 * y, 1.055 * np.power(y, 1 / 2.4) - 0.055)


def filmic(x, contrast=1.0, white=3.0, key=0.16, film=0.5):
    """From linear light (the key metered to `key`) to display values through the tone
    curve: a share `film` of it on each channel alone as film does (colours gain in the
    mid-tones, bright colours run to white), the rest on the brightness with the
    colour kept (a blue sky keeps its lightness); highlights past 0.8 lose some of
    their colour toward white."""
    s_tab, v_tab = tone_lut(contrast, white)
    x = np.maximum(x, 1e-7)
    per = np.interp(np.log2(x / key), s_tab, v_tab).astype(np.float32)
    lum = np.maximum(0.2126 * x[..., 0] + 0.7152 * x[..., 1] + 0.0722 * x[..., 2], 1e-7)
    vl = _linear(np.interp(np.log2(lum / key), s_tab, v_tab))
    kept = _encode(x * (vl / lum)[..., None])
    v = (per * film + kept * (1 - film)).astype(np.float32)
    lv = 0.2126 * v[..., 0] + 0.7152 * v[..., 1] + 0.0722 * v[..., 2]
    t = np.clip((lv - 0.8) / 0.2, 0, 1)[..., None] * 0.5
    return np.clip(v * (1 - t) + lv[..., None] * t, 0, 1)


def black_point(img, share=0.85, most=0.12, key=0.16):
    """Takes off the veiling light (flare, haze, the fill lifting every shadow): the
    luminance of the darkest 0.5 % of the frame, times `share`, at most `most` of the key."""
    lum = 0.2126 * img[..., 0] + 0.7152 * img[..., 1] + 0.0722 * img[..., 2]
    b = min(float(np.percentile(lum, 0.5)) * share, most * key)
    # the key stays where the meter put it
    return np.maximum(img - b, 0) * (key / (key - b)), b


def grade(look, weather):
    """The weather's grade with the recipe's FINISH over it."""
    g = dict(GRADE.get(weather, GRADE['fair']))
    for k in ('contrast', 'saturation'):
        g[k] = g[k] * look.get(k, 1.0)
    for k in ('white', 'black'):
        if k in look:
            g[k] = look[k]
    return g


def saturation(img, s):
    lum = (0.299 * img[..., 0] + 0.587 * img[..., 1] + 0.114 * img[..., 2])[..., None]
    return lum + (img - lum) * s


# ---------------------------------------------------------------- the lens and the film

def lens(img, vignette=0.25, fringe=0.7):
    """Vignetting and lateral colour: red a hair larger, blue a hair smaller toward
    the corners (`fringe` pixels at the corner)."""
    h, w = img.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    r2 = ((xx - cx) ** 2 + (yy - cy) ** 2) / (cx * cx + cy * cy)
    out = img.copy()
    for c, sgn in ((0, 1), (2, -1)):
        k = 1 + sgn * fringe / math.hypot(cx, cy)
        mx = (cx + (xx - cx) / k).astype(np.float32)
        my = (cy + (yy - cy) / k).astype(np.float32)
        out[..., c] = cv2.remap(np.ascontiguousarray(img[..., c]), mx, my, cv2.INTER_LINEAR,
                                borderMode=cv2.BORDER_REFLECT)
    return out * (1 - vignette * r2 ** 1.5)[..., None]


def grain(img, seed, amount=0.006):
    """Film grain, a little stronger in the mid-tones, slightly soft (1.3 px), with a
    trace of colour; at 0.006 a smooth blue sky shows about one level of it (std of
    the fine detail), as a fine-grained film or a camera at its base speed."""
    rng = np.random.default_rng(seed)
    g = rng.normal(0, 1, img.shape[:2]).astype(np.float32)
    g = cv2.GaussianBlur(g, (0, 0), 0.6) * 1.6
    c = rng.normal(0, 0.2, img.shape).astype(np.float32)
    lum = img.mean(-1, keepdims=True)
    k = amount * (0.4 + 2.4 * lum * (1 - lum))
    return img + (g[..., None] + c) * k


def sharpen(img, amount=0.35, radius=1.0):
    """Unsharp masking of the brightness alone, so edges gain no coloured halos."""
    lum = img.mean(-1)
    blur = cv2.GaussianBlur(lum, (0, 0), radius)
    return img + ((lum - blur) * amount)[..., None]


def develop(p, look, seed):
    """From the passes of one render to 8-bit RGB: the whole finish. `look` holds the
    recipe's FINISH values (kelvin, tint, exposure, contrast, saturation, white, black,
    vignette, grain, haze), the weather's name (its grade) and its haze figures."""
    img = p['image'].astype(np.float32)
    if look.get('denoise', 1.0) > 0:
        img = denoise(img, p['albedo'], p['normal'], p['depth'], look.get('denoise', 1.0))
    hz = look.get('haze_distance')
    if hz:
        img = haze(img, p['depth'], hz, look.get('haze', 1.0), look.get('haze_colour'))
    img = white_balance(img, look.get('kelvin', 6500), look.get('tint', 0.0))
    g = grade(look, look.get('weather', 'fair'))
    key = look.get('key', 0.16)
    img = img * meter(img, key) * 2 ** look.get('exposure', 0.0)
    if g['black'] > 0:
        img, _ = black_point(img, g['black'], look.get('black_max', 0.12), key)
    img = filmic(img, g['contrast'], g['white'], key).astype(np.float32)
    img = saturation(img, g['saturation'])
    # the lens draws no single-pixel detail: a slight blur before its colour fringes,
    # then the camera's own sharpening
    img = cv2.GaussianBlur(img, (0, 0), look.get('softness', 0.5))
    img = lens(img, look.get('vignette', 0.22), look.get('fringe', 0.5))
    img = sharpen(img, look.get('sharpen', 0.45))
    img = grain(img, seed, look.get('grain', 0.006))
    if img.shape[1] != W:
        img = cv2.resize(img, (W, H), interpolation=cv2.INTER_CUBIC)
    return np.round(np.clip(img, 0, 1) * 255).astype(np.uint8)


# ---------------------------------------------------------------- the file

def encode(rgb):
    """Baseline 4:2:0 JPEG, the quality chosen so the file lands nearest SIZE_GOAL."""
    img = Image.fromarray(rgb, 'RGB')
    best = None
    lo, hi = 50, 95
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
