#!/usr/bin/python3
"""measure.py -- runs every performance measurement of the game and prints one table.

Called by scripts/bench.sh with a Release build directory. Each figure is the median of
several runs:
  - game_bench (Google Benchmark): frames of each screen in the software renderer, the
    start-up textures, a photo cache miss, the first map frame, puzzle generation;
  - start-up of the real game under Xvfb, from the moment the process is spawned to the
    return of its first SDL_RenderPresent (a preloaded shim notes the time, see
    first_frame_shim.c);
  - the headless title picture (--titelbillede), the whole process timed from outside;
  - the headless scripted run: the bot solves a 150-piece puzzle, timed from outside;
  - a new player's way to a 150-piece puzzle in the real game under Xvfb, driven with
    xdotool: the peak resident set and where it lies, and the busy time of the frames that
    enter the map and show the new puzzle (the shim logs every present);
  - peak resident set of the real game under Xvfb on each screen and after 20 puzzles,
    driven with xdotool, with the frames that showed each new puzzle;
  - processor time of the real game under Xvfb on each screen left alone, and while a piece
    is dragged, from /proc over a fixed wall interval;
Under Xvfb the game draws with Mesa's llvmpipe, on 2 threads unless LP_NUM_THREADS says
otherwise.
  - the size of the executable with its embedded assets.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def median(values):
    return statistics.median(values) if values else float("nan")


# ---------------------------------------------------------------- Xvfb


class Xvfb:
    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.display = ":" + f.readline().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


# ---------------------------------------------------------------- a player's home


def place_markers():
    markers = []
    with open(os.path.join(ROOT, "assets", "places.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        ix, iy = header.index("marker_x"), header.index("marker_y")
        for line in f:
            cols = line.rstrip("\n").split("\t")
            markers.append((float(cols[ix]), float(cols[iy])))
    return markers


def make_home(all_done):
    """A data directory in English; with all_done every place has a 150-piece best time."""
    home = tempfile.mkdtemp(prefix="vok-bench-home-")
    data = os.path.join(home, ".local", "share", "vok-mirdal-varnheim")
    os.makedirs(data)
    with open(os.path.join(data, "indstillinger.txt"), "w") as f:
        f.write("sprog en\n")
    if all_done:
        with open(os.path.join(data, "resultater.txt"), "w") as f:
            for p in range(100):
                f.write("rekord %d 150 0 %d Vok\n" % (p, 20000 + 37 * p))
            f.write("vok 547 262\n")  # standing at place 0, so the first walk is one step
    return home


def game_env(display, home, **extra):
    env = dict(os.environ)
    for key in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "MIRDAL_HVER", "MIRDAL_NAVN", "MIRDAL_RESULTATER",
                "MIRDAL_LYDPROEVE", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        env.pop(key, None)
    env.update(DISPLAY=display, HOME=home, LANG="C.UTF-8")
    env.setdefault("LP_NUM_THREADS", "2")
    env.update(extra)
    return env


# ---------------------------------------------------------------- start-up


def measure_startup(build, display, runs):
    shim = os.path.join(build, "first_frame_shim.so")
    game = os.path.join(build, "vok-mirdal")
    totals, phases, peaks, cpus = [], {}, [], []
    for i in range(runs):
        home = make_home(False)
        out = os.path.join(home, "first_frame.txt")
        env = game_env(display, home, LD_PRELOAD=shim, VOK_FIRST_FRAME_FILE=out)
        start = time.monotonic_ns()
        proc = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.wait()
        marks = {}
        with open(out) as f:
            for line in f:
                key, value = line.split()
                marks[key] = int(value)
        shutil.rmtree(home)
        totals.append((marks["presented"] - start) / 1e6)
        peaks.append(marks["hwm_kb"] / 1024)
        cpus.append(marks["cpu_us"] / 1000)
        steps = [("spawn_to_main", start, "loaded"), ("sdl_init", "sdl_init", "sdl_init_done"),
                 ("window", "window", "window_done"), ("renderer", "renderer", "renderer_done"),
                 ("init_images", "logical_size", "audio"), ("audio", "audio", "audio_done"),
                 ("first_draw", "audio_done", "present"), ("present", "present", "presented")]
        for name, a, b in steps:
            t0 = a if isinstance(a, int) else marks.get(a)
            t1 = marks.get(b)
            if t0 is not None and t1 is not None:
                phases.setdefault(name, []).append((t1 - t0) / 1e6)
    return {"total_ms": median(totals), "runs": totals, "peak_mb": median(peaks), "cpu_ms": median(cpus),
            "phases": {k: median(v) for k, v in phases.items()}}


# ---------------------------------------------------------------- headless title picture


def measure_title_picture(build, runs):
    """--titelbillede from spawn to exit: wall and processor time (all threads), medians."""
    game = os.path.join(build, "vok-mirdal")
    home = tempfile.mkdtemp(prefix="vok-bench-title-")
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
    walls, cpus = [], []
    for i in range(runs + 3):
        start = time.monotonic()
        proc = subprocess.Popen([game, "--titelbillede", os.path.join(home, "title.bmp")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, use = os.wait4(proc.pid, 0)
        proc.returncode = 0
        if i >= 3:  # the first runs only bring the executable into the page cache
            walls.append((time.monotonic() - start) * 1000)
            cpus.append((use.ru_utime + use.ru_stime) * 1000)
    shutil.rmtree(home)
    return {"wall_ms": median(walls), "cpu_ms": median(cpus), "runs": runs}


# ---------------------------------------------------------------- frames as the shim logged them


def read_frame_log(path):
    """[(start_ns, end_ns, busy_ms)] per presented frame: from the end of the previous present
    to the start of this one, less the sleeps and event waits in between."""
    events = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                events.append((parts[0], int(parts[1]), int(parts[2])))
    frames, last_end, idle = [], None, 0
    for name, a, b in events:
        if name == "present":
            if last_end is not None:
                frames.append((last_end, a, max(0.0, (a - last_end - idle) / 1e6)))
            last_end, idle = b, 0
        elif last_end is not None:
            idle += b - a
    return frames


def busiest_frame(frames, t0_ns, t1_ns):
    """The longest busy time of a frame that ended between t0 and t1 (monotonic ns)."""
    busy = [f[2] for f in frames if t0_ns <= f[1] <= t1_ns]
    return max(busy) if busy else float("nan")


# ---------------------------------------------------------------- a new player's first puzzle


def smaps_split(pid, game):
    """Resident MB by where the pages lie: heap and anonymous, Mesa's LLVM, the rest of the
    libraries, the game's own executable (its embedded pictures), shared memory."""
    split = {"anon": 0, "llvm": 0, "libs": 0, "game": 0, "shared": 0}
    where = "anon"
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split()
                path = parts[5] if len(parts) > 5 else ""
                if not path or path.startswith("["):
                    where = "anon"
                elif os.path.realpath(path) == os.path.realpath(game):
                    where = "game"
                elif "libLLVM" in path:
                    where = "llvm"
                elif path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd"):
                    where = "shared"
                else:
                    where = "libs"
            elif line.startswith("Rss:"):
                split[where] += int(line.split()[1]) / 1024
    return split


def first_puzzle_run(build, display):
    """Title, map, the dialog of place 1, 150 pieces, two drags: the whole run's peak."""
    home = make_home(False)
    log = os.path.join(home, "frames.txt")
    shim = os.path.join(build, "first_frame_shim.so")
    game = Game(build, display, home, LD_PRELOAD=shim, VOK_FRAME_LOG=log)
    markers = place_markers()
    result = {}
    try:
        time.sleep(2.0)
        t_map = time.monotonic_ns()
        game.click(500, 400)
        time.sleep(1.5)
        game.move(*markers[0])
        time.sleep(0.2)
        t_dialog = time.monotonic_ns()
        game.click(*markers[0])  # the dialog of place 1, where Vok stands: the walk is one step
        time.sleep(0.8)
        t_puzzle = time.monotonic_ns()
        game.click(775, 527)
        time.sleep(2.0)
        game.drag(300, 600, 500, 300)
        game.drag(100, 300, 450, 250)
        time.sleep(0.5)
        result["peak"] = game.status_mb("VmHWM")
        result["rss"] = game.status_mb("VmRSS")
        result.update(smaps_split(game.proc.pid, os.path.join(build, "vok-mirdal")))
    finally:
        game.close()
    frames = read_frame_log(log)
    result["map_frame"] = busiest_frame(frames, t_map, t_map + 500_000_000)
    result["dialog_frame"] = busiest_frame(frames, t_dialog, t_dialog + 500_000_000)
    result["puzzle_frame"] = busiest_frame(frames, t_puzzle, t_puzzle + 600_000_000)
    shutil.rmtree(home)
    return result


def measure_first_puzzle(build, display, runs):
    results = [first_puzzle_run(build, display) for _ in range(runs)]
    return {k: median([r[k] for r in results]) for k in results[0]}


# ---------------------------------------------------------------- headless scripted run


def headless_run(game, frames, out_dir):
    env = game_env("", out_dir)
    env.pop("DISPLAY")
    out = open(os.path.join(out_dir, "summary.txt"), "w+")
    start = time.monotonic()
    proc = subprocess.Popen([game, "--test", str(frames), "--bot", "--sted", "1", "--brikker", "150",
                             "--ud", out_dir], env=env, stdout=out, stderr=subprocess.DEVNULL)
    _, _, use = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = 0
    out.seek(0)
    summary = out.read().strip()
    out.close()
    return wall, use.ru_utime + use.ru_stime, summary


def measure_headless(build, runs):
    game = os.path.join(build, "vok-mirdal")
    out_dir = tempfile.mkdtemp(prefix="vok-bench-run-")
    # First find out when the bot is done, then time runs that end 10 s after that.
    _, _, summary = headless_run(game, 120000, out_dir)
    m = re.search(r"\(frame (-?\d+)\)", summary)
    finished = int(m.group(1)) if m else -1
    frames = finished + 600 if finished > 0 else 36000
    walls, cpus = [], []
    for i in range(runs):
        wall, cpu, summary = headless_run(game, frames, out_dir)
        walls.append(wall)
        cpus.append(cpu)
    shutil.rmtree(out_dir)
    wall, cpu = median(walls), median(cpus)
    return {"frames": frames, "finished_frame": finished, "wall_s": wall, "cpu_s": cpu, "summary": summary,
            "speed": frames / 60.0 / wall, "cpu_speed": frames / 60.0 / cpu}


# ---------------------------------------------------------------- memory on each screen


class Game:
    def __init__(self, build, display, home, **extra):
        self.display = display
        self.proc = subprocess.Popen([os.path.join(build, "vok-mirdal")], env=game_env(display, home, **extra),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.xdo("search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid)).split()[0]

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, text=True, check=True).stdout

    def move(self, x, y):
        self.xdo("mousemove", "--window", self.window, str(int(x)), str(int(y)))

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self.xdo("click", "1")

    def drag(self, x0, y0, x1, y1, steps=20):
        self.move(x0, y0)
        time.sleep(0.05)
        self.xdo("mousedown", "1")
        for k in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps)
            time.sleep(0.02)
        self.xdo("mouseup", "1")

    def status_mb(self, key):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def reset_peak(self):
        with open("/proc/%d/clear_refs" % self.proc.pid, "w") as f:
            f.write("5")  # the peak resident set starts again from the current one

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def walk_seconds(a, b):
    d = ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5
    step = 9.0 if d > 300 else 6.0
    return min(150, d / step + 1) / 60.0


def memory_run(build, display):
    markers = place_markers()
    home = make_home(True)
    log = os.path.join(home, "frames.txt")
    game = Game(build, display, home, LD_PRELOAD=os.path.join(build, "first_frame_shim.so"), VOK_FRAME_LOG=log)
    result = {}
    arrivals = []  # (from, to) monotonic ns in which each new puzzle is shown
    try:
        time.sleep(6.5)  # past tick 360: the slideshow is fading into the second photo
        result["title"] = game.status_mb("VmHWM")
        game.reset_peak()
        game.click(500, 400)  # to the map; its first frame makes the 100 thumbnails
        time.sleep(2.0)
        chain = [0]  # places to puzzle, each the nearest not yet visited
        while len(chain) < 20:
            last = markers[chain[-1]]
            chain.append(min((p for p in range(100) if p not in chain),
                             key=lambda p: (markers[p][0] - last[0]) ** 2 + (markers[p][1] - last[1]) ** 2))
        game.move(*markers[chain[0]])
        time.sleep(0.2)
        game.click(*markers[chain[0]])  # the dialog of place 0, with its photo
        time.sleep(0.8)
        result["map"] = game.status_mb("VmHWM")
        game.reset_peak()
        game.click(775, 527)  # 150 pieces; Vok stands there already
        time.sleep(2.0)
        game.drag(300, 600, 500, 300)
        game.drag(100, 300, 450, 250)
        time.sleep(0.5)
        result["puzzle"] = game.status_mb("VmHWM")
        counts_x = [231, 367, 503, 639, 775]  # the dialog's five buttons
        mascot = markers[chain[0]]
        for k in range(1, 20):
            game.click(92, 709)  # the Map button
            time.sleep(0.4)
            if k == 1:
                result["map_after_1"] = game.status_mb("VmRSS")
                result["anon_after_1"] = game.status_mb("RssAnon")
            target = markers[chain[k]]
            game.move(*target)
            time.sleep(0.1)
            game.click(*target)
            time.sleep(0.3)
            t0 = time.monotonic_ns()
            game.click(counts_x[k % 5], 527)
            walk = walk_seconds(mascot, target)
            time.sleep(walk + 1.6)
            arrivals.append((t0, t0 + int((walk + 0.6) * 1e9)))
            mascot = target
        game.click(92, 709)
        time.sleep(0.8)
        result["map_after_20"] = game.status_mb("VmRSS")
        result["anon_after_20"] = game.status_mb("RssAnon")
        result["peak_20"] = game.status_mb("VmHWM")
    finally:
        game.close()
    frames = read_frame_log(log)
    busy = [busiest_frame(frames, a, b) for a, b in arrivals]
    result["arrival_median"] = median(busy)
    result["arrival_max"] = max(busy) if busy else float("nan")
    result["arrival_over"] = sum(1 for b in busy if b > 16.7)
    result["arrivals"] = len(busy)
    shutil.rmtree(home)
    return result


def measure_memory(build, display, runs):
    results = [memory_run(build, display) for _ in range(runs)]
    return {k: median([r[k] for r in results]) for k in results[0]}


# ---------------------------------------------------------------- processor time at rest


def cpu_seconds(pid):
    """User and system time of the whole process (every thread) so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_percent(pid, seconds):
    """Processor time of the process over `seconds` of wall time, in per cent of one core."""
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0) * 100


def window_shot(game):
    """The game window as rows of (r, g, b), read from ImageMagick's binary PPM."""
    data = subprocess.run(["import", "-silent", "-window", game.window, "-depth", "8", "ppm:-"],
                          env=dict(os.environ, DISPLAY=game.display), capture_output=True, check=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each after blanks or comments
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return w, h, lambda x, y: pixels[3 * (y * w + x):3 * (y * w + x) + 3]


def loose_piece_point(game):
    """A point well inside a loose piece below the board: the backdrop is the photo darkened
    to a quarter, so the point whose 9 x 9 neighbourhood is brightest at its darkest lies on
    a piece. The window shows the logical area 1:1 (Xvfb's screen gives scale 1)."""
    w, h, px = window_shot(game)
    best, point = -1, (300, 600)
    for y in range(530, 668, 6):
        for x in range(30, 830, 6):
            if x + 4 >= w or y + 4 >= h:
                continue
            darkest = min(max(px(x + dx, y + dy)) for dx in (-4, 0, 4) for dy in (-4, 0, 4))
            if darkest > best:
                best, point = darkest, (x, y)
    return point


def drag_circles(game, centre, seconds, radius=30):
    """Holds the left button on `centre` and moves it in circles, 60 moves a second, in one
    xdotool process; returns that process."""
    args = ["xdotool", "mousemove", "--window", game.window, str(centre[0]), str(centre[1]), "mousedown", "1"]
    for k in range(int(seconds * 60)):
        a = k * 0.1
        args += ["mousemove", "--window", game.window, str(int(centre[0] + radius * math.cos(a))),
                 str(int(centre[1] + radius * math.sin(a))), "sleep", "0.0167"]
    args += ["mouseup", "1"]
    return subprocess.Popen(args, env=dict(os.environ, DISPLAY=game.display))


def idle_run(build, display):
    """One game, one screen after the other, nobody touching it: the title over two slideshow
    cycles, a new player's map (every marker a pulsing flag), a 150-piece puzzle; then a piece
    dragged in circles. LP_NUM_THREADS=2 gives Mesa's llvmpipe two threads."""
    home = make_home(False)
    game = Game(build, display, home, LP_NUM_THREADS="2")
    result = {}
    try:
        time.sleep(3.0)  # start-up, and the first photo's decode
        result["title"] = cpu_percent(game.proc.pid, 14.0)  # two 7 s slides, two cross-fades
        game.click(500, 400)
        time.sleep(0.3)
        game.move(30, 120)  # no marker near: no label
        time.sleep(2.0)
        result["map"] = cpu_percent(game.proc.pid, 10.0)
        game.click(547, 260)  # place 0, where Vok stands: a walk of one step
        time.sleep(0.8)
        game.click(775, 527)  # 150 pieces
        time.sleep(4.0)
        game.move(500, 80)  # over the board's frame, on no button
        time.sleep(1.0)
        result["puzzle"] = cpu_percent(game.proc.pid, 10.0)
        point = loose_piece_point(game)
        dragger = drag_circles(game, point, 12.0)
        time.sleep(2.0)
        result["dragging"] = cpu_percent(game.proc.pid, 8.0)
        dragger.wait()
    finally:
        game.close()
        shutil.rmtree(home)
    return result


def measure_idle(build, display, runs):
    results = [idle_run(build, display) for _ in range(runs)]
    out = {k: median([r[k] for r in results]) for k in results[0]}
    out["runs"] = {k: [r[k] for r in results] for k in results[0]}
    return out


# ---------------------------------------------------------------- size


def measure_size(build):
    game = os.path.join(build, "vok-mirdal")
    total = os.path.getsize(game)
    assets = 0
    with open(os.path.join(ROOT, "assets", "manifest.txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                path = os.path.join(ROOT, "assets", parts[2])
                if os.path.isfile(path):
                    assets += os.path.getsize(path)
    photos = len([n for n in os.listdir(os.path.join(ROOT, "assets", "photos")) if n.endswith(".jpg")])
    return {"total_mb": total / 1e6, "assets_mb": assets / 1e6, "code_mb": (total - assets) / 1e6, "photos": photos}


# ---------------------------------------------------------------- game_bench


def name_uses_real_time(name):
    return "/real_time" in name


def run_game_bench_once(build, bench_filter):
    """One run of the matching benchmarks: name -> processor time in ms."""
    out = os.path.join(build, "game_bench_once.json")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([os.path.join(build, "game_bench"), "--benchmark_out_format=json", "--benchmark_out=" + out,
                    "--benchmark_filter=" + bench_filter], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times = {}
    with open(out) as f:
        for b in json.load(f)["benchmarks"]:
            if "error_occurred" not in b:
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                times[b["run_name"]] = (b["cpu_time"] * scale, b.get("label", ""))
    return times


def run_game_bench(build, repetitions, bench_filter):
    out = os.path.join(build, "game_bench.json")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [os.path.join(build, "game_bench"), "--benchmark_repetitions=%d" % repetitions,
           "--benchmark_report_aggregates_only=true", "--benchmark_out_format=json",
           "--benchmark_out=" + out]
    if bench_filter:
        cmd.append("--benchmark_filter=" + bench_filter)
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    medians = {}
    with open(out) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") == "median" and "error_occurred" not in b:
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                # processor time: the machine is shared, and a benchmark that runs on the main
                # thread alone is best measured by its processor time; one that shares its work
                # out to the worker threads (UseRealTime) by its wall time
                t = b["real_time"] if name_uses_real_time(b["run_name"]) else b["cpu_time"]
                medians[b["run_name"]] = (t * scale, b.get("label", ""))
    return medians


# ---------------------------------------------------------------- drawing, before and after


DRAWING_BENCHMARKS = [
    ("BM_TitleFrameCrossFade", "Title frame during the cross-fade", 8),
    ("BM_MapFrameDialog", "Map frame, 100 done markers, dialog open, the pointer on its buttons", 8),
    ("BM_PuzzleFrameDragging", "Puzzle frame, 150 loose pieces, one dragged", 8),
    ("BM_PuzzleFrameCompletion", "Puzzle frame, completion animation (150 pieces)", 0),
    ("BM_DrawFrame150", "Puzzle frame, 150 pieces, a third placed, picture shown, a tick on", 0),
    ("BM_FrameWhole/0", "Title frame drawn whole (after an exposure)", 0),
    ("BM_FrameWhole/1", "Map frame with the dialog drawn whole", 0),
    ("BM_FrameWhole/2", "Puzzle frame, 150 loose pieces, drawn whole", 0),
]
IDLE_FIGURES = [
    ("title", "Processor time, title screen untouched (14 s: two slides, two cross-fades)", 25),
    ("map", "Processor time, map untouched (a new player: 100 pulsing flags)", 10),
    ("puzzle", "Processor time, 150-piece puzzle untouched", 10),
    ("dragging", "Processor time, 150-piece puzzle, a piece dragged in circles", 0),
]


def compare_builds(before, after, runs, display, parts):
    """The figures of two builds measured in turn in one run (before, after, before, after,
    ...) so that both meet the same machine: the frame benchmarks ("bench"), the processor
    time at rest ("idle"), the headless title picture ("startup") and a new player's peak
    memory with the 150-piece puzzle up ("memory")."""
    names = "|".join(re.escape(n) for n, _, _ in DRAWING_BENCHMARKS)
    builds = (before, after)
    bench = {b: [] for b in builds}
    idle = {b: [] for b in builds}
    title = {b: [] for b in builds}
    memory = {b: [] for b in builds}
    for k in range(runs):
        for build in builds:
            log("run %d of %d: %s" % (k + 1, runs, build))
            if "bench" in parts:
                bench[build].append(run_game_bench_once(build, "^(%s)$" % names))
            if "idle" in parts:
                idle[build].append(idle_run(build, display))
            if "startup" in parts:
                title[build].append(measure_title_picture(build, 10))
            if "memory" in parts:
                memory[build].append(first_puzzle_run(build, display))
    rows = []

    def cell(values, unit, budget, digits=None, each=False):
        if not values:
            return "-"
        v = median(values)
        if digits is None:
            digits = 1 if v >= 1 else 2
        text = "%.*f %s" % (digits, v, unit)
        text += (" ok" if v <= budget else " OVER") if budget else ""
        if each:  # the runs themselves: the processor time at rest moves with where the pieces lie
            text += " [%s]" % ", ".join("%.*f" % (digits, x) for x in values)
        return text

    if "bench" in parts:
        for name, figure, budget in DRAWING_BENCHMARKS:
            b = [m[name][0] for m in bench[before] if name in m]
            a = [m[name][0] for m in bench[after] if name in m]
            rows.append((figure, "%d ms" % budget if budget else "-", cell(b, "ms", budget), cell(a, "ms", budget)))
    if "idle" in parts:
        for key, figure, budget in IDLE_FIGURES:
            b = [r[key] for r in idle[before]]
            a = [r[key] for r in idle[after]]
            rows.append((figure, "%d %%" % budget if budget else "-", cell(b, "%", budget, each=True),
                         cell(a, "%", budget, each=True)))
    if "startup" in parts:
        rows.append(("Headless title picture (`--titelbillede`), spawn to exit, wall time", "120 ms",
                     cell([t["wall_ms"] for t in title[before]], "ms", 120, 0),
                     cell([t["wall_ms"] for t in title[after]], "ms", 120, 0)))
        rows.append(("Headless title picture, processor time (all threads)", "-",
                     cell([t["cpu_ms"] for t in title[before]], "ms", 0, 0),
                     cell([t["cpu_ms"] for t in title[after]], "ms", 0, 0)))
    if "memory" in parts:
        rows.append(("Peak resident set, start to a 150-piece puzzle dragged (a new player)", "150 MB",
                     cell([m["peak"] for m in memory[before]], "MB", 150, 0),
                     cell([m["peak"] for m in memory[after]], "MB", 150, 0)))
    return rows


# ---------------------------------------------------------------- the table


def bench_row(rows, medians, pattern, figure, budget_ms, command):
    found = [(name, v) for name, v in medians.items() if re.fullmatch(pattern, name)]
    if not found:
        rows.append((figure, "%g ms" % budget_ms if budget_ms else "-", "not measured", command))
        log("no benchmark matches " + pattern)
        return
    for name, (ms, label) in found:
        value = "%.1f ms" % ms if ms >= 1 else "%.2f ms" % ms
        if label:
            value += " (%s)" % label
        verdict = ""
        if budget_ms:
            verdict = " ok" if ms <= budget_ms else " OVER"
        rows.append((figure, ("%g ms" % budget_ms) if budget_ms else "-", value + verdict,
                     command + " --benchmark_filter='^%s$'" % re.escape(name).replace("\\_", "_")))


def bench_counts(rows, medians, name, figure, command):
    """One row with the five piece counts of a puzzle benchmark."""
    values = []
    for count in (12, 24, 48, 96, 150):
        v = medians.get("%s/%d" % (name, count)) or medians.get("%s/%d/real_time" % (name, count))
        values.append("%d: %.1f ms" % (count, v[0]) if v else "%d: -" % count)
    rows.append((figure, "-", ", ".join(values), command + " --benchmark_filter='^%s/'" % name))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5, help="runs per figure (the median is shown)")
    ap.add_argument("--only", default="bench,startup,headless,memory,idle,size")
    ap.add_argument("--filter", default="", help="benchmark filter for game_bench")
    ap.add_argument("--before", default="", help="a build to compare with in one run, the two in turn: the frame "
                    "benchmarks, the processor time at rest, the headless title picture and the peak memory "
                    "(those of --only)")
    args = ap.parse_args()
    if args.before:
        load_before = os.getloadavg()[0]
        xvfb = Xvfb()
        try:
            parts = [p for p in args.only.split(",") if p in ("bench", "idle", "startup", "memory")]
            rows = compare_builds(os.path.abspath(args.before), os.path.abspath(args.build), args.runs, xvfb.display,
                                  parts)
        finally:
            xvfb.close()
        print("| Figure | Budget | Before | After |")
        print("|---|---|---|---|")
        for r in rows:
            print("| %s | %s | %s | %s |" % r)
        print("\nMedians of %d runs of each, in turn; load average %.0f before and %.0f after, on %d cores."
              % (args.runs, load_before, os.getloadavg()[0], os.cpu_count()))
        return
    parts = args.only.split(",")
    build = os.path.abspath(args.build)
    gb = "build-bench/game_bench"
    rows = []
    load_before = os.getloadavg()[0]
    xvfb = Xvfb() if ("startup" in parts or "memory" in parts or "idle" in parts) else None
    try:
        if "startup" in parts:
            log("start-up under Xvfb ...")
            s = measure_startup(build, xvfb.display, max(args.runs, 15))
            ph = s["phases"]
            detail = ", ".join("%s %.0f" % (k, v) for k, v in ph.items())
            rows.append(("Start-up: process start to first presented title frame (Xvfb, Mesa GL)", "250 ms",
                         "%.0f ms%s [%s]" % (s["total_ms"], " ok" if s["total_ms"] <= 250 else " OVER", detail),
                         "bench/measure.py build-bench --only startup"))
            rows.append(("Start-up: processor time the game used up to that frame (all its threads)", "250 ms",
                         "%.0f ms%s" % (s["cpu_ms"], " ok" if s["cpu_ms"] <= 250 else " OVER"),
                         "bench/measure.py build-bench --only startup"))
            if "first_draw" in ph:
                rows.append(("First title frame inside that start-up (waiting for its decodes, uploads, drawing)",
                             "-", "%.0f ms" % ph["first_draw"], "bench/measure.py build-bench --only startup"))
            t = measure_title_picture(build, max(args.runs, 30))
            rows.append(("Headless title picture (`--titelbillede`): the whole process, spawn to exit", "120 ms",
                         "%.0f ms%s wall, %.0f ms processor (all threads)"
                         % (t["wall_ms"], " ok" if t["wall_ms"] <= 120 else " OVER", t["cpu_ms"]),
                         "bench/measure.py build-bench --only startup"))
        medians = {}
        if "bench" in parts:
            log("game_bench ...")
            medians = run_game_bench(build, args.runs, args.filter)
            bench_row(rows, medians, r"BM_InitImages.*", "init_images alone (six decodes, seven textures)", 250, gb)
            bench_row(rows, medians, r"BM_FirstTitleFrame.*",
                      "First title frame of a new game: its decodes side by side, textures, drawing (wall time)", 0, gb)
            bench_row(rows, medians, r"BM_TitleFrameCrossFade", "Title frame during the cross-fade (tick 400)", 8, gb)
            bench_row(rows, medians, r"BM_MapFrameDialog", "Map frame, 100 done markers, dialog open", 8, gb)
            bench_row(rows, medians, r"BM_PuzzleFrameDragging", "Puzzle frame, 150 loose pieces, one dragged", 8, gb)
            bench_row(rows, medians, r"BM_PuzzleFrameCompletion", "Puzzle frame, completion animation (150 pieces)", 8, gb)
            bench_row(rows, medians, r"BM_DrawFrame150", "Puzzle frame, 150 pieces, a third placed, picture shown", 8, gb)
            bench_row(rows, medians, r"BM_ScreenLayer/.*", "One required layer alone", 0, gb)
            bench_row(rows, medians, r"BM_Generate/12(/real_time)?", "puzzle_generate, 12 pieces", 0, gb)
            bench_row(rows, medians, r"BM_Generate/150(/real_time)?", "puzzle_generate, 150 pieces", 0, gb)
            bench_row(rows, medians, r"BM_ArrivalGenerate/150/real_time",
                      "puzzle_generate on arrival, 150 pieces (photo decoded during the walk; wall time)", 16.7, gb)
            bench_counts(rows, medians, "BM_Generate", "puzzle_generate by piece count", gb)
            bench_counts(rows, medians, "BM_PiecesWithoutUpload", "outlines and piece images by piece count", gb)
            bench_counts(rows, medians, "BM_TextureUpload", "piece and picture uploads by piece count", gb)
            bench_row(rows, medians, r"BM_PhotoDecode", "decode_photo (960 x 640 JPEG)", 0, gb)
            bench_row(rows, medians, r"BM_FirstMapFrame.*", "First map frame, 100 done places (100 photo decodes)", 0, gb)
            bench_row(rows, medians, r"BM_PhotoCacheMiss", "Photo cache miss", 0, gb)
            for arg, picture in enumerate(["sprite sheet", "title logo", "mascot picture",
                                           "small glyph atlas", "large glyph atlas", "map picture (first map frame)"]):
                bench_row(rows, medians, r"BM_TextureFromImage/%d" % arg, "texture_from_image: " + picture, 0, gb)
            bench_row(rows, medians, r"BM_LanguageChangeAtlas", "First message after a language change", 0, gb)
            bench_row(rows, medians, r"BM_AudioRenderFull", "audio_render, 1024 samples, tune and six effects", 21.3, gb)
        if "headless" in parts:
            log("headless bot run ...")
            h = measure_headless(build, args.runs)
            rows.append(("Headless scripted run, bot solves 150 pieces (%d frames, done at frame %d)"
                         % (h["frames"], h["finished_frame"]), "-",
                         "%.0f simulated s per wall s (%.2f s wall), %.0f per processor s"
                         % (h["speed"], h["wall_s"], h["cpu_speed"]),
                         "bench/measure.py build-bench --only headless"))
        if "memory" in parts:
            log("a new player's first puzzle under Xvfb ...")
            f = measure_first_puzzle(build, xvfb.display, max(1, min(args.runs, 3)))
            cmd = "bench/measure.py build-bench --only memory"
            rows.append(("Peak resident set, start to a 150-piece puzzle dragged (a new player: title, map, "
                         "dialog, puzzle)", "150 MB",
                         "%.0f MB%s [at the end %.0f MB: heap and anonymous %.0f, Mesa's LLVM %.0f, other libraries "
                         "%.0f, the game's executable %.0f, shared %.0f]"
                         % (f["peak"], " ok" if f["peak"] <= 150 else " OVER", f["rss"], f["anon"], f["llvm"],
                            f["libs"], f["game"], f["shared"]), cmd))
            rows.append(("Frame that shows the new 150-piece puzzle (busy time, in the game under Xvfb)", "16.7 ms",
                         "%.1f ms%s" % (f["puzzle_frame"], " ok" if f["puzzle_frame"] <= 16.7 else " OVER"), cmd))
            rows.append(("First map frame after the title (busy time, in the game under Xvfb)", "16.7 ms",
                         "%.1f ms%s" % (f["map_frame"], " ok" if f["map_frame"] <= 16.7 else " OVER"), cmd))
            rows.append(("Frame that opens the first dialog (its photo shown on the title already; the large "
                         "glyphs' first use; busy time)",
                         "16.7 ms", "%.1f ms%s" % (f["dialog_frame"], " ok" if f["dialog_frame"] <= 16.7 else " OVER"),
                         cmd))
            log("memory under Xvfb ...")
            m = measure_memory(build, xvfb.display, max(1, min(args.runs, 3)))
            cmd = "bench/measure.py build-bench --only memory"
            rows.append(("Peak resident set: title screen (start-up and a cross-fade)", "-", "%.0f MB" % m["title"], cmd))
            rows.append(("Peak resident set: map, 100 done places, dialog open", "-", "%.0f MB" % m["map"], cmd))
            rows.append(("Peak resident set: puzzle of 150 pieces, dragging", "-", "%.0f MB" % m["puzzle"], cmd))
            rows.append(("Resident set on the map after 1 / after 20 puzzles", "-",
                         "%.0f / %.0f MB, of it anonymous %.0f / %.0f MB; peak %.0f MB"
                         % (m["map_after_1"], m["map_after_20"], m["anon_after_1"], m["anon_after_20"], m["peak_20"]),
                         cmd))
            rows.append(("Frames that show puzzles 2 to 20 (after walks of up to 2.5 s; busy time)", "16.7 ms",
                         "median %.1f ms, longest %.1f ms; %d of %d over 16.7 ms"
                         % (m["arrival_median"], m["arrival_max"], m["arrival_over"], m["arrivals"]), cmd))
        if "idle" in parts:
            log("processor time at rest under Xvfb ...")
            i = measure_idle(build, xvfb.display, max(1, min(args.runs, 3)))
            cmd = "bench/measure.py build-bench --only idle"
            for key, figure, budget in [("title", "Processor time, title screen untouched (14 s: two slides, two cross-fades)", 25),
                                        ("map", "Processor time, map untouched (a new player: 100 pulsing flags)", 10),
                                        ("puzzle", "Processor time, 150-piece puzzle untouched", 10),
                                        ("dragging", "Processor time, 150-piece puzzle, a piece dragged in circles", 0)]:
                rows.append((figure, "%d %%" % budget if budget else "-",
                             "%.1f %% of a core%s [%s]" % (i[key], (" ok" if i[key] <= budget else " OVER") if budget else "",
                                                           ", ".join("%.1f" % v for v in i["runs"][key])), cmd))
        if "size" in parts:
            z = measure_size(build)
            rows.append(("Executable with its embedded assets (%d photos)" % z["photos"], "-",
                         "%.1f MB (assets %.1f MB, code and tables %.1f MB)" % (z["total_mb"], z["assets_mb"], z["code_mb"]),
                         "ls -l build-bench/vok-mirdal"))
    finally:
        if xvfb:
            xvfb.close()
    print("| Figure | Budget | Median | Reproduce |")
    print("|---|---|---|---|")
    for r in rows:
        print("| %s | %s | %s | `%s` |" % r)
    print("\nMedians of %d runs (start-up 15, memory and rest 3); load average %.0f before and %.0f after, on %d cores."
          % (args.runs, load_before, os.getloadavg()[0], os.cpu_count()))


if __name__ == "__main__":
    main()
