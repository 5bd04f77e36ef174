"""Paints the clouds of one photo into a spherical image for POV-Ray's sky_sphere.

The clouds are a deck of cumulus over the camera: a seeded thickness field on
a horizontal plane (flat bases at one height, rounded tops where the field
is thick) that is ray-marched from the camera for every direction of the
image, lit by the sun through the cloud above each point, and faded into the
horizon haze with distance; so the clouds come out smaller and flatter toward
the horizon by themselves. Above them a faint, broken cirrus veil.

The image is a longitude-latitude map (POV-Ray's spherical map: +x at u = 0,
+z at u = 0.25, the zenith at the top). It carries an alpha channel, so the
sky gradient and the sun glow beneath it show wherever the sky is clear. Only
the part around the view direction is painted at full resolution; the rest
of the sphere (seen only in reflections and by the radiosity) at an eighth.
"""
import math

import numpy as np
from PIL import Image

PX_DEG = 16                       # image resolution, pixels per degree
W, H = 360 * PX_DEG, 180 * PX_DEG

# per weather: cumulus cover (share of the plane), cloud thickness in metres,
# cloud size in metres, base height, darkness of the bases, cirrus opacity,
# haze distance for the clouds in metres
CLOUDS = {
    'clear':    dict(cover=0.15, thick=420, size=1300, base=1500, shade=0.45, cirrus=0.50, haze=26000, veil=0.34),
    'cumulus':  dict(cover=0.28, thick=650, size=1900, base=1400, shade=0.50, cirrus=0.22, haze=22000, veil=0.30),
    'broken':   dict(cover=0.50, thick=800, size=2300, base=1300, shade=0.60, cirrus=0.12, haze=18000, veil=0.28),
    'overcast': dict(cover=0.97, thick=700, size=2600, base=1000, shade=0.70, cirrus=0.00, haze=12000, veil=0.00),
    'stormy':   dict(cover=0.74, thick=1300, size=2600, base=1100, shade=0.85, cirrus=0.10, haze=16000, veil=0.20),
    'hazy':     dict(cover=0.16, thick=350, size=1500, base=1600, shade=0.40, cirrus=0.40, haze=9000, veil=0.34),
    'mist':     dict(cover=0.55, thick=450, size=2200, base=900, shade=0.45, cirrus=0.00, haze=5000, veil=0.30),
}


def lin(c):
    c = np.asarray(c, np.float64)
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def enc(c):
    c = np.clip(c, 0, 1)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def fbm(rng, n, extent, size, octaves, gain=0.5, stretch=1.0):
    """n x n smooth noise over `extent` metres with features of about `size` metres."""
    out = np.zeros((n, n), np.float32)
    amp, tot, s = 1.0, 0.0, size
    for _ in range(octaves):
        cx = max(2, int(round(extent / s)))
        cz = max(2, int(round(extent / (s * stretch))))
        g = rng.random((cz + 3, cx + 3)).astype(np.float32)
        im = Image.fromarray(g, 'F').resize((n + int(3 * n / cx), n + int(3 * n / cz)), Image.BICUBIC)
        a = np.asarray(im, np.float32)
        out += amp * a[int(1.5 * n / cz):int(1.5 * n / cz) + n, int(1.5 * n / cx):int(1.5 * n / cx) + n]
        tot += amp
        amp *= gain
        s /= 2.0
    return out / tot


def lookup(grid, extent, x, z):
    """Bilinear look-up of grid (n x n [x k]) centred on the camera, zero outside."""
    n = grid.shape[0]
    fx = (x / extent + 0.5) * (n - 1)
    fz = (z / extent + 0.5) * (n - 1)
    ok = (fx >= 0) & (fx < n - 1) & (fz >= 0) & (fz < n - 1)
    fx = np.where(ok, fx, 0)
    fz = np.where(ok, fz, 0)
    ix = fx.astype(np.int32)
    iz = fz.astype(np.int32)
    tx = (fx - ix)[..., None]
    tz = (fz - iz)[..., None]
    g = grid if grid.ndim == 3 else grid[..., None]
    v = ((g[iz, ix] * (1 - tx) + g[iz, ix + 1] * tx) * (1 - tz)
         + (g[iz + 1, ix] * (1 - tx) + g[iz + 1, ix + 1] * tx) * tz)
    v = v * ok[..., None]
    return v if grid.ndim == 3 else v[..., 0]


def blur(a, sigma):
    """Separable Gaussian blur over the first two axes (edges wrap; they lie off the picture)."""
    r = int(math.ceil(3 * sigma))
    w = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2)
    w = (w / w.sum()).astype(np.float32)
    for axis in (0, 1):
        out = np.zeros_like(a)
        for k, wk in zip(range(-r, r + 1), w):
            out += wk * np.roll(a, k, axis=axis)
        a = out
    return a


class Sky:
    def __init__(self, seed, weather, sun_dir, sun_col, hor, zen, cam_y, cloud_scale=1.0, over=None):
        p = dict(CLOUDS[weather])
        p.update(over or {})
        rng = np.random.default_rng(seed * 7919 + 17)
        self.rng = rng
        # the weather's figures, varied per photo
        p['cover'] = float(np.clip(p['cover'] * rng.uniform(0.8, 1.25), 0.03, 0.985))
        p['thick'] *= rng.uniform(0.8, 1.25)
        p['size'] *= rng.uniform(0.8, 1.25) * cloud_scale
        p['base'] *= rng.uniform(0.85, 1.15)
        p['cirrus'] *= rng.uniform(0.4, 1.3)
        p['haze'] *= 1.5
        self.p = p
        self.sun = np.asarray(sun_dir, np.float64) / np.linalg.norm(sun_dir)
        self.sun_col = lin(np.clip(sun_col, 0, 1.2)) * 1.0
        self.hor = lin(hor)
        self.zen = lin(zen)
        self.h0 = max(p['base'] - cam_y, 400.0)
        # cumulus: thickness field, 64 km across, with its slope for the lighting
        self.ext = 64000.0
        n = 2000
        base = fbm(rng, n, self.ext, p['size'] * 2.2, 4, gain=0.45)
        detail = fbm(rng, n, self.ext, p['size'] * 0.18, 3, gain=0.6)
        f = base + 0.22 * detail
        thr = float(np.quantile(f[::4, ::4], 1 - p['cover']))
        top = float(np.quantile(f[::4, ::4], 0.999))
        c = np.clip((f - thr) / max(top - thr, 1e-3), 0, 1)
        t = p['thick'] * c ** 0.55 * (0.75 + 0.5 * detail)
        step = self.ext / (n - 1)
        gz, gx = np.gradient(t, step)
        self.cum = np.stack([t, gx, gz], axis=-1).astype(np.float32)
        # cirrus: a faint broken veil, 240 km across, 7-9 km up
        self.hc = rng.uniform(7000, 9000)
        self.cext = 240000.0
        m = 1600
        ang = rng.uniform(0, math.pi)
        fib = fbm(rng, m, self.cext, 5000, 5, gain=0.55, stretch=0.6)
        brk = fbm(rng, m, self.cext, 22000, 2)
        self.cang = ang
        # a mottled mid-level veil (small thin flecks in broad patches), 4-5 km up
        self.hm = rng.uniform(4000, 5200)
        self.mext = 160000.0
        fl = fbm(rng, m, self.mext, 700, 4, gain=0.6)
        patch = fbm(rng, m, self.mext, 9000, 3)
        mot = np.clip((fl - 0.40) / 0.22, 0, 1) * np.clip((patch - p.get('patch', 0.30)) / 0.25, 0, 1)
        self.mot = (mot * p['veil'] * rng.uniform(0.6, 1.3)).astype(np.float32)
        veil = np.clip((fib - 0.45) / 0.16, 0, 1) ** 1.5 * np.clip((brk - 0.30) / 0.2, 0, 1)
        self.cir = veil.astype(np.float32)

    def paint(self, lon, lat, steps):
        """RGB (linear) and alpha for directions given as longitude and latitude arrays."""
        p = self.p
        shape = lon.shape
        lon = lon.ravel().astype(np.float32)
        lat = lat.ravel().astype(np.float32)
        col = np.zeros((lon.size, 3), np.float32)
        trans = np.ones(lon.size, np.float32)
        jit = self.rng.random(lon.size).astype(np.float32)
        idx = np.nonzero(lat > 0.004)[0]
        cl = np.cos(lat[idx])
        s = np.sin(lat[idx])
        dx, dy, dz = np.cos(lon[idx]) * cl, s, np.sin(lon[idx]) * cl
        jit = jit[idx]
        amb = (self.zen * 0.9 + self.hor * 0.5).astype(np.float32)
        sun = self.sun.astype(np.float32)
        sun_col = self.sun_col.astype(np.float32)
        hor = self.hor.astype(np.float32)
        # forward glow around the sun
        glow = np.maximum(dx * sun[0] + dy * sun[1] + dz * sun[2], 0) ** 12
        # cirrus first (it lies behind everything), then the cumulus are laid over it
        tc = self.hc / s
        ca, sa = math.cos(self.cang), math.sin(self.cang)
        x, z = dx * tc, dz * tc
        veil = lookup(self.cir, self.cext, x * ca - z * sa, x * sa + z * ca) * p['cirrus']
        veil *= np.exp(-tc / (p['haze'] * 4))
        # a low sun lights the high clouds from below while the sky darkens: they glow
        low = float(np.clip((12 - math.degrees(math.asin(self.sun[1]))) / 10, 0, 1))
        ccol = (amb * 0.55 + sun_col * (0.75 + 0.9 * low))[None, :] * (1 + 1.2 * glow[:, None])
        tm = self.hm / s
        mot = lookup(self.mot, self.mext, dx * tm, dz * tm) * np.exp(-tm / (p['haze'] * 2.5))
        # the flecks are lit like the horizon's brightest light, so that they show against a dark sky too
        mcol = ((amb * 0.45 + hor * 0.5) * (1 - 0.3 * low) + sun_col * (0.6 + 0.9 * low))[None, :] * (1 + 0.8 * glow[:, None])
        # cumulus, front to back, from the flat bases up to the tops
        thick = p['thick'] * 1.25
        dh = thick / steps
        sigma = 1 / 45.0
        soft = max(90.0, 2.5 * dh)
        att_len = 0.4 * p['thick'] if p['cover'] < 0.9 else 0.6 * p['thick']
        c_acc = np.zeros((idx.size, 3), np.float32)
        t_acc = np.ones(idx.size, np.float32)
        live = np.arange(idx.size)
        for k in range(steps):
            if live.size == 0:
                break
            sl = s[live]
            hy = (k + jit[live]) * dh
            t = (self.h0 + hy) / sl
            v = lookup(self.cum, self.ext, dx[live] * t, dz[live] * t)
            tk, gx, gz = v[:, 0], v[:, 1], v[:, 2]
            d = np.clip((tk - hy) / soft, 0, 1)
            a = 1 - np.exp(-sigma * d * dh / sl)
            hit = a > 0
            if hit.any():
                li, a, tk, gx, gz, hy, t, d = (live[hit], a[hit], tk[hit], gx[hit], gz[hit], hy[hit], t[hit], d[hit])
                above = np.maximum(tk - hy, 0)
                att = np.exp(-above / att_len)
                nn = np.sqrt(gx * gx + gz * gz + 1)
                lam = np.clip((-gx * sun[0] + sun[1] - gz * sun[2]) / nn, 0, 1)
                hrel = np.clip(hy / max(p['thick'], 1), 0, 1)
                shade = 1 - p['shade'] * (1 - hrel) ** 1.5
                # thick columns are darker from below: less light comes through them
                through = 0.55 + 0.45 * np.exp(-above / (0.7 * p['thick']))
                c = (amb[None, :] * ((0.40 + 0.35 * hrel) * shade * through * (1 - 0.3 * low))[:, None]
                     + sun_col[None, :] * (att * (0.20 + 0.80 * lam) * (1 + 1.5 * glow[li] * (1 - d)))[:, None])
                fog = (1 - np.exp(-t / p['haze']))[:, None]
                c = c * (1 - fog) + hor[None, :] * fog
                c_acc[li] += (t_acc[li] * a)[:, None] * c
                t_acc[li] *= 1 - a
            live = live[t_acc[live] > 0.004]
        c_acc += (t_acc * mot)[:, None] * mcol
        t_acc *= 1 - mot
        c_acc += (t_acc * veil)[:, None] * ccol
        t_acc *= 1 - veil
        col[idx] = c_acc
        trans[idx] = t_acc
        alpha = 1 - trans
        rgb = col / np.maximum(alpha, 1e-6)[:, None]
        return rgb.reshape(shape + (3,)), alpha.reshape(shape)

    def image(self, view_lon, path):
        """Writes the spherical cloud image, sharp around longitude `view_lon` (radians)."""
        # the whole upper half at an eighth of the resolution
        q = 8
        wq, hq = W // q, H // (2 * q)
        jj = (np.arange(wq) + 0.5) / wq
        ii = (np.arange(hq) + 0.5) / (H // q)
        lon, lat = np.meshgrid(jj * 2 * math.pi, math.pi * (0.5 - ii))
        rgb, al = self.paint(lon, lat, 14)
        low = np.concatenate([enc(rgb), al[..., None]], axis=-1)
        low = np.round(low * 255).astype(np.uint8)
        full = np.zeros((H, W, 4), np.uint8)
        full[:H // 2] = np.asarray(Image.fromarray(low, 'RGBA').resize((W, H // 2), Image.BILINEAR))
        # the view's part at full resolution
        half = 40 * PX_DEG
        c0 = int(round(view_lon / (2 * math.pi) * W)) - half
        cols = np.arange(c0, c0 + 2 * half) % W
        r0, r1 = int((90 - 52) * PX_DEG), int((90 + 4) * PX_DEG)
        rows = np.arange(r0, r1)
        lon, lat = np.meshgrid((cols + 0.5) / W * 2 * math.pi, math.pi * (0.5 - (rows + 0.5) / H))
        pre = np.zeros(lon.shape + (4,), np.float32)
        chunk = 96
        for i in range(0, lon.shape[0], chunk):
            rgb, al = self.paint(lon[i:i + chunk], lat[i:i + chunk], 40)
            pre[i:i + chunk, :, :3] = rgb * al[..., None]
            pre[i:i + chunk, :, 3] = al
        # a slight blur smooths the ray-march's sampling noise at the cloud edges
        pre = blur(pre, 1.3)
        al = np.clip(pre[..., 3], 0, 1)
        rgb = pre[..., :3] / np.maximum(al, 1e-6)[..., None]
        out = np.round(np.concatenate([enc(rgb), al[..., None]], axis=-1) * 255).astype(np.uint8)
        full[r0:r1][:, cols] = out
        Image.fromarray(full, 'RGBA').save(path, compress_level=1)
