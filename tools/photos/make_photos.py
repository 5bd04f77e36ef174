#!/usr/bin/python3
"""Renders the place photographs assets/photos/photo_NN.jpg with Blender's Cycles from
the recipes in tools/photos/recipes/ (one file per place) and makes the contact sheet
docs/photos.png.

    /usr/bin/python3 tools/photos/make_photos.py                 # every place that has a recipe
    /usr/bin/python3 tools/photos/make_photos.py --place 30      # one place (repeatable)
    /usr/bin/python3 tools/photos/make_photos.py --jobs 3        # three renders at a time
    /usr/bin/python3 tools/photos/make_photos.py --jobs 1 --threads 4 --place 30   # 4 render threads
    /usr/bin/python3 tools/photos/make_photos.py --draft --place 30   # quick look, build/photos/draft_30.jpg
    /usr/bin/python3 tools/photos/make_photos.py --sheet         # only the contact sheet and the figures

Without --place it renders every place that has a recipe here; the places without
one keep their photo from the first-generation tool (tools/photos/povray/). Each render
runs `blender -b --factory-startup --python render_scene.py` (niced, 12 threads shared
by the jobs), then the finish (finish.py) and the checks (measures.py). A photo takes
about 4-10 CPU-minutes; the figures printed at the end give the measured times.
Work files go to build/photos/place_NN/.
"""
import argparse
import concurrent.futures as cf
import importlib.util
import json
import os
import subprocess
import sys
import time
from pathlib import Path

import numpy as np
from PIL import Image

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))

import finish  # noqa: E402
import measures  # noqa: E402

OUT = ROOT / 'assets' / 'photos'
WORK = ROOT / 'build' / 'photos'
RECIPES = HERE / 'recipes'
THREADS = 12              # render threads shared by all jobs
TEMPLATE_MAX = 2          # photos that may share one template view


def recipe_places():
    return sorted(int(p.stem[6:]) for p in RECIPES.glob('place_[0-9][0-9].py'))


def load_recipe(place):
    path = RECIPES / ('place_%02d.py' % place)
    found = importlib.util.spec_from_file_location('recipe_%02d' % place, path)
    mod = importlib.util.module_from_spec(found)
    # recipes import kit modules only inside build(), so they load outside Blender too
    found.loader.exec_module(mod)
    return mod


def render(place, draft, threads):
    """Runs Blender for one place; returns (seconds of CPU, peak resident MB, error)."""
    work = WORK / ('place_%02d' % place)
    work.mkdir(parents=True, exist_ok=True)
    (work / 'passes.npz').unlink(missing_ok=True)
    cmd = ['nice', '-n', '15', 'blender', '-b', '--factory-startup', '--python',
           str(HERE / 'render_scene.py'), '--', '--place', str(place), '--out', str(work),
           '--threads', str(threads)] + (['--draft'] if draft else [])
    log = work / 'blender.log'
    with open(log, 'w') as f:
        p = subprocess.Popen(cmd, stdout=f, stderr=subprocess.STDOUT)
        _, status, ru = os.wait4(p.pid, 0)
    # wait4 gives this one child's own figures (nice execs blender in place)
    cpu = ru.ru_utime + ru.ru_stime
    peak = ru.ru_maxrss / 1024.0
    if status != 0 or not (work / 'passes.npz').exists():
        return cpu, peak, log.read_text()[-3000:]
    return cpu, peak, None


def develop(place, draft):
    """The finish, the file and the checks of one rendered place."""
    r = load_recipe(place)
    work = WORK / ('place_%02d' % place)
    info = json.loads((work / 'scene.json').read_text())
    p = dict(np.load(work / 'passes.npz'))
    look = dict(haze_distance=info['weather']['haze'], weather=info['weather'].get('name', 'fair'))
    look.update(getattr(r, 'FINISH', {}))
    rgb = finish.develop(p, look, 1000 + place)
    q, n, data = finish.encode(rgb)
    dest = (WORK / ('draft_%02d.jpg' % place)) if draft else OUT / ('photo_%02d.jpg' % place)
    dest.write_bytes(data)
    idx, depth = p['index'], p['depth']
    if idx.shape[1] != finish.W:
        idx = np.kron(idx, np.ones((2, 2), idx.dtype))
        depth = np.kron(depth, np.ones((2, 2), depth.dtype))
    sh = measures.shares(idx, depth, info['tags'], r.ELEMENTS)
    return dict(quality=q, bytes=n, flat=measures.flat_fraction(rgb), shares=sh, dest=dest,
                template=r.TEMPLATE)


def one(args):
    place, draft, threads = args
    t0 = time.time()
    cpu, peak, err = render(place, draft, threads)
    c0 = time.process_time()
    res = None if err else develop(place, draft)
    cpu += time.process_time() - c0
    return place, res, err, cpu, peak, time.time() - t0


def report(place, res, cpu, peak):
    ok = all(full >= m for _, full, _, m in res['shares'])
    parts = '  '.join('%s %.1f%%/%.1f%% (min %.1f%%)%s' % (n, 100 * f, 100 * s, 100 * m, '' if f >= m else ' LOW')
                      for n, f, s, m in res['shares'])
    print('place %2d: %6.0f s cpu  %5.0f MB  q%d %6d bytes  flat %4.1f%%%s  [%s]  %s'
          % (place, cpu, peak, res['quality'], res['bytes'], 100 * res['flat'],
             ' OVER' if res['flat'] > measures.FLAT_MAX else '', res['template'], parts), flush=True)
    return ok and res['flat'] <= measures.FLAT_MAX


def contact_sheet(path):
    sheet = Image.new('RGB', (10 * 192, 10 * 128))
    for n in range(100):
        f = OUT / ('photo_%02d.jpg' % n)
        if f.exists():
            t = Image.open(f).convert('RGB').resize((192, 128), Image.LANCZOS)
            sheet.paste(t, ((n % 10) * 192, (n // 10) * 128))
    sheet.save(path, optimize=True)


def set_figures():
    """Closest thumbnail pairs over all 100 photos and the template views in use;
    returns False when more than TEMPLATE_MAX recipes share a view."""
    paths = {n: OUT / ('photo_%02d.jpg' % n) for n in range(100) if (OUT / ('photo_%02d.jpg' % n)).exists()}
    d = measures.nearest(paths)
    worst = sorted(d.items(), key=lambda kv: kv[1][0])[:5]
    print('nearest thumbnails (RMS of 32 x 24): ' + ', '.join('%d~%d %.3f' % (k, b, dd) for k, (dd, b) in worst))
    new = recipe_places()
    print('closest pair among the new photos: ' + ', '.join(
        '%d~%d %.3f' % (k, b, dd) for k, (dd, b) in sorted(
            ((k, v) for k, v in measures.nearest({n: paths[n] for n in new if n in paths}).items()),
            key=lambda kv: kv[1][0])[:3]))
    flats = [measures.flat_fraction(np.asarray(Image.open(p).convert('RGB'))) for p in paths.values()]
    total = sum(p.stat().st_size for p in paths.values())
    print('flat cells: %.1f .. %.1f %%; %d photos, %d bytes' % (100 * min(flats), 100 * max(flats), len(flats), total))
    views = {}
    for n in new:
        views.setdefault(load_recipe(n).TEMPLATE, []).append(n)
    ok = True
    for v in sorted(views):
        bad = len(views[v]) > TEMPLATE_MAX
        ok &= not bad
        print('view %-22s %s%s' % (v, ' '.join(str(n) for n in views[v]), '  TOO MANY' if bad else ''))
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--place', type=int, action='append')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--threads', type=int, default=None,
                    help='render threads of each job (default: %d shared by the jobs)' % THREADS)
    ap.add_argument('--draft', action='store_true', help='half-size quick render into build/photos/')
    ap.add_argument('--sheet', action='store_true', help='only the contact sheet and the figures')
    a = ap.parse_args()
    places = a.place if a.place else recipe_places()
    ok = True
    if not a.sheet:
        jobs = max(1, min(a.jobs, 3, len(places)))
        threads = a.threads if a.threads else THREADS // jobs
        t0 = time.time()
        cpu_all = 0.0
        with cf.ProcessPoolExecutor(max_workers=jobs) as ex:
            for place, res, err, cpu, peak, wall in ex.map(one, [(p, a.draft, threads) for p in places]):
                cpu_all += cpu
                if err:
                    print('place %2d: FAILED\n%s' % (place, err), flush=True)
                    ok = False
                    continue
                ok &= report(place, res, cpu, peak)
        print('total: %.0f s wall, %.0f s cpu for %d photos (%.0f s each)'
              % (time.time() - t0, cpu_all, len(places), cpu_all / max(1, len(places))))
    if not a.draft and (a.sheet or not a.place):
        contact_sheet(ROOT / 'docs' / 'photos.png')
        ok &= set_figures()
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
