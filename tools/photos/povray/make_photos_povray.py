#!/usr/bin/python3
"""The first-generation place photographs (POV-Ray), kept until every place has a
path-traced recipe: assets/photos/photo_NN.jpg for the places without one.

    /usr/bin/python3 tools/photos/povray/make_photos_povray.py [--place N ...] [--jobs 8] [--sheet]

Without --place it renders only the places that have no recipe in
tools/photos/recipes/ yet (those belong to tools/photos/make_photos.py).
Each place's recipe (recipes.py) is turned into a POV-Ray scene by the kind
functions of kinds.py, rendered single-threaded (so the bytes never depend on
the thread count), given a photographic finish and encoded as a baseline JPEG.
Work files go to build/photos-povray/ in the repository.
"""
import argparse
import concurrent.futures as cf
import io
import subprocess
import sys
import time
from pathlib import Path

import numpy as np
from PIL import Image

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(HERE))

import finish  # noqa: E402
import kinds  # noqa: E402
import recipes  # noqa: E402
from scene import Scene  # noqa: E402

OUT = ROOT / 'assets' / 'photos'
WORK = ROOT / 'build' / 'photos-povray'
NEW_RECIPES = HERE.parent / 'recipes'


def render(place, quality='final', reuse=False):
    r = recipes.recipe(place)
    work = WORK / ('place_%02d' % place)
    png = work / 'render.png'
    if reuse and png.exists():
        return place, finish_photo(place, r, Image.open(png).convert('RGB')), None
    work.mkdir(parents=True, exist_ok=True)
    sc = Scene(r, work)
    kinds.KINDS[r['kind']](sc, r)
    pov = work / 'scene.pov'
    sc.write(pov)
    png = work / 'render.png'
    if quality == 'draft':
        size = ['+W480', '+H320', '-A']
    else:
        size = ['+W960', '+H640', '+A0.12', '+AM1', '+R2']
    cmd = ['povray', '-D', '-V', '+WT1', '+FN8', '+Q9', *size, '+L' + str(HERE / 'kit'),
           '+I' + pov.name, '+O' + png.name]
    p = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
    if p.returncode != 0 or not png.exists():
        return place, None, p.stderr[-3000:]
    img = Image.open(png).convert('RGB')
    if quality == 'draft':
        img = img.resize((960, 640), Image.BICUBIC)
    return place, finish_photo(place, r, img), None


def finish_photo(place, r, img):
    img = finish.grade(img, 1000 + place, warmth=r.get('warmth', 0.0), contrast=r.get('contrast', 1.0),
                       vignette=r.get('vignette', 0.22), grain=r.get('grain', 3.4),
                       exposure=r.get('exposure', 1.0), key=r.get('key', 0.46),
                       clarity=r.get('clarity', 30 if r.get('weather') in ('mist', 'hazy', 'overcast') else 16))
    q, n, data = finish.encode(img)
    return dict(quality=q, bytes=n, data=data, flat=finish.flat_fraction(img))


def timed_render(args):
    place, quality, reuse = args
    import resource
    # the CPU time of the render and of the sky painting done in this process
    cpu = lambda: resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime + resource.getrusage(resource.RUSAGE_SELF).ru_utime
    t0 = time.time()
    c0 = cpu()
    res = render(place, quality, reuse)
    c1 = cpu()
    return res, time.time() - t0, c1 - c0


def contact_sheet(path):
    sheet = Image.new('RGB', (10 * 192, 10 * 128))
    for n in range(100):
        f = OUT / ('photo_%02d.jpg' % n)
        if f.exists():
            t = Image.open(f).convert('RGB').resize((192, 128), Image.LANCZOS)
            sheet.paste(t, ((n % 10) * 192, (n // 10) * 128))
    sheet.save(path, optimize=True)


def min_distances():
    """For each photo, the distance of its 32x24 thumbnail to the nearest other one."""
    th = {}
    for n in range(100):
        f = OUT / ('photo_%02d.jpg' % n)
        if f.exists():
            th[n] = finish.thumb(Image.open(f).convert('RGB'))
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--place', type=int, action='append')
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--draft', action='store_true', help='quick half-size render, not for committing')
    ap.add_argument('--reuse', action='store_true', help='finish and encode the last renders again without rendering')
    ap.add_argument('--sheet', action='store_true', help='only rebuild docs/photos.png and print the figures')
    a = ap.parse_args()
    places = a.place if a.place else [n for n in range(100)
                                      if not (NEW_RECIPES / ('place_%02d.py' % n)).exists()]
    OUT.mkdir(parents=True, exist_ok=True)
    if not a.sheet:
        quality = 'draft' if a.draft else 'final'
        t_all = time.time()
        cpu_all = 0.0
        with cf.ProcessPoolExecutor(max_workers=a.jobs) as ex:
            for (place, res, err), wall, cpu in ex.map(timed_render, [(p, quality, a.reuse) for p in places]):
                cpu_all += cpu
                if res is None:
                    print('place %2d: FAILED\n%s' % (place, err))
                    continue
                dest = OUT / ('photo_%02d.jpg' % place) if not a.draft else WORK / ('draft_%02d.jpg' % place)
                dest.write_bytes(res['data'])
                print('place %2d: %6.1f s cpu  q%d  %6d bytes  flat %4.1f %%  %s'
                      % (place, cpu, res['quality'], res['bytes'], 100 * res['flat'], recipes.recipe(place)['kind']),
                      flush=True)
        print('total: %.0f s wall, %.0f s cpu for %d photos' % (time.time() - t_all, cpu_all, len(places)))
    if a.sheet or not a.place:
        (ROOT / 'docs').mkdir(exist_ok=True)
        contact_sheet(ROOT / 'docs' / 'photos.png')
        d = min_distances()
        for k in sorted(d):
            f = OUT / ('photo_%02d.jpg' % k)
            print('photo %2d: flat %4.1f %%  nearest %2d at %.3f  %d bytes'
                  % (k, 100 * finish.flat_fraction(Image.open(f).convert('RGB')), d[k][1], d[k][0], f.stat().st_size))
        if d:
            worst = sorted(d.items(), key=lambda kv: kv[1][0])[:5]
            print('nearest thumbnails: ' + ', '.join('%d~%d %.3f' % (k, b, dd) for k, (dd, b) in worst))
            flats = []
            total = 0
            for n in range(100):
                f = OUT / ('photo_%02d.jpg' % n)
                if f.exists():
                    flats.append(finish.flat_fraction(Image.open(f).convert('RGB')))
                    total += f.stat().st_size
            print('flat cells: %.1f .. %.1f %%; %d photos, %d bytes' % (100 * min(flats), 100 * max(flats), len(flats), total))


if __name__ == '__main__':
    main()
