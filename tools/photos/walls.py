"""Boundary walls of the photo kit: whitewashed churchyard and garden walls with a tiled
coping, brick precinct walls, that follow the ground along a plan line.

Runs inside Blender. A wall is one mesh lofted along its line: each cross-section stands
on the ground at that point (so the wall climbs and dips with the land instead of
stepping), its height wandering a little as old walls do.
"""
import numpy as np

import buildings as bd
import meshes
import noise


def _resample(line, step, closed):
    pts = np.asarray(line, float)
    if closed:
        pts = np.vstack([pts, pts[:1]])
    seg = np.hypot(*np.diff(pts, axis=0).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    s = np.linspace(0, cum[-1], max(2, int(cum[-1] / step) + 1))
    x, y = np.interp(s, cum, pts[:, 0]), np.interp(s, cum, pts[:, 1])
    tx, ty = np.gradient(x), np.gradient(y)
    if closed:
        tx[0] = tx[-1] = x[1] - x[-2]
        ty[0] = ty[-1] = y[1] - y[-2]
    tl = np.hypot(tx, ty) + 1e-9
    return s, x, y, -ty / tl, tx / tl


def _strip(b, rows, mat):
    """Quads between consecutive rows (each row an array of K points, the same K)."""
    k = len(rows[0])
    v = np.concatenate(rows)
    f = [(i * k + j, i * k + j + 1, (i + 1) * k + j + 1, (i + 1) * k + j) for i in range(len(rows) - 1)
         for j in range(k - 1)]
    b.add(v, f, mat)


def yard_wall(scene, line, height=1.2, thick=0.55, colour=(0.66, 0.65, 0.61), coping='tiles',
              coping_colour=(0.2, 0.06, 0.03), brick=False, closed=False, seed=0, tag='wall',
              gaps=(), step=0.5, name=None):
    """A wall along `line` (plan points): `height` above the ground, `thick` thick,
    whitewashed plaster or brick, topped by a small pitched roof of tiles (`coping`
    'tiles'), a brick cap ('brick') or nothing. `gaps` are (start, end) distances along
    the line left open (a gate)."""
    s, x, y, nx, ny = _resample(line, step, closed)
    zg = scene.height(x, y)
    # the top follows a smoothed ground line, wandering by a few centimetres
    k = max(1, int(3.0 / step))
    zs = np.convolve(np.pad(zg, k, mode='edge'), np.ones(2 * k + 1) / (2 * k + 1), 'valid')
    top = zs + height * (1 + 0.04 * noise.fbm(s, 0 * s, 7.0, 3, 0.5, seed))
    runs, cur = [], []
    for i in range(len(s)):
        if any(a <= s[i] <= e for a, e in gaps):
            if len(cur) > 1:
                runs.append(cur)
            cur = []
        else:
            cur.append(i)
    if len(cur) > 1:
        runs.append(cur)
    b = meshes.MeshBuilder()
    h2 = thick / 2
    for run in runs:
        rows_w, rows_c = [], []
        for i in run:
            p = np.array([x[i], y[i]])
            n = np.array([nx[i], ny[i]])
            def at(off, z):
                q = p + n * off
                return (q[0], q[1], z)
            foot = zg[i] - 0.35
            rows_w.append(np.array([at(-h2, foot), at(-h2, top[i]), at(h2, top[i]), at(h2, foot)]))
            if coping:
                ov, rise = (0.09, 0.22) if coping == 'tiles' else (0.03, 0.08)
                rows_c.append(np.array([at(-h2 - ov, top[i] - 0.06), at(-h2 - ov, top[i] + 0.02),
                                        at(0, top[i] + rise), at(h2 + ov, top[i] + 0.02),
                                        at(h2 + ov, top[i] - 0.06)]))
        _strip(b, rows_w, bd.WALL)
        if coping:
            _strip(b, rows_c, bd.ROOF)
        for r in (rows_w[0], rows_w[-1][::-1]):
            b.add(r, [(0, 1, 2, 3)], bd.WALL)
    mats = bd.house_materials(colour, 'tiles', seed=seed, brick=brick,
                              roof_colour=coping_colour if coping == 'tiles' else colour)
    if coping == 'brick':
        mats[bd.ROOF] = mats[bd.WALL]
    return bd.finish_object(b, name or 'wall_%d' % seed, mats, scene, tag, (0, 0, 0), 0.0)


def line_length(line, closed=False):
    """The length of a plan line in metres (for placing gaps)."""
    pts = np.asarray(line, float)
    if closed:
        pts = np.vstack([pts, pts[:1]])
    return float(np.hypot(*np.diff(pts, axis=0).T).sum())
