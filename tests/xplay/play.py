#!/usr/bin/python3
"""Plays Vok's puzzles from Varnheim in a real window, the way a player does: an X server
(Xvfb) with a window manager, the game started with an empty home folder and no sound
card, real mouse and key events from xdotool, and every step checked on screenshots and
on the window's title properties. Leaves a shuffled puzzle for the map and comes back to it,
quits and starts again and comes back to it once more, finishes it, types a name for the
best-time list and checks the files the game keeps.

    tests/xplay/play.py --game build/vok-mirdal [--pieces 12|24|48|96|150] [--out DIR]
    tests/xplay/play.py --game PREFIX/bin/vok-mirdal --short
        (title, the music heard through SDL's disk driver and switched with M, map, quit)

Screenshots of every step land in the output folder (default: a new folder under /tmp)."""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import near  # noqa: E402
from xsession import Failure, XSession, wait_until  # noqa: E402

PLACE = 5                  # Vægtertårnet; its marker is at (590, 293)
MARKER = (590, 293)
BUTTON_CENTRES = [(231 + 136 * j, 527) for j in range(5)]
CANCEL = (500, 598)
PIECE_AREA = (0, 60, 1000, 686)   # between the top bar and the button row
KEPT_FILE = "igangvaerende.txt"
PLAYER_NAME = "Åsa Ørn"     # two letters outside ASCII, 9 bytes
SOON = 8                   # seconds to wait for what a key or a click should show


class Play:
    def __init__(self, args):
        self.args = args
        self.game = os.path.abspath(args.game)
        self.source = os.path.abspath(args.source)
        self.out = args.out or tempfile.mkdtemp(prefix="xplay-")
        os.makedirs(self.out, exist_ok=True)
        for name in os.listdir(self.out):
            if name.endswith((".png", ".log")):
                os.remove(os.path.join(self.out, name))
        self.tmp = tempfile.mkdtemp(prefix="xplay-run-")
        self.home = os.path.join(self.tmp, "home")
        self.cwd = os.path.join(self.tmp, "elsewhere")  # the game starts from an unrelated folder
        os.makedirs(self.home)
        os.makedirs(self.cwd)
        self.data_dir = os.path.join(self.home, ".local", "share", "vok-mirdal-varnheim")
        self.messages = screens.load_messages(self.source)
        self.x = XSession(self.out, log=self.log)
        self.t0 = time.monotonic()
        self.step_start = self.t0
        self.timings = []
        self.shot_number = 0

    # -- reporting ------------------------------------------------------------------------

    def log(self, text):
        print("[%6.2f s] %s" % (time.monotonic() - self.t0, text), flush=True)

    def step(self, name):
        now = time.monotonic()
        self.step_start = now
        self.current = name
        self.log("step: " + name)

    def passed(self, detail=""):
        spent = time.monotonic() - self.step_start
        self.timings.append((self.current, spent))
        self.log("  ok (%.2f s)%s" % (spent, "  " + detail if detail else ""))

    def save(self, shot, name):
        self.shot_number += 1
        path = os.path.join(self.out, "%02d_%s.png" % (self.shot_number, name))
        shot.save(path)
        return path

    def expect(self, condition, message, shot=None):
        if not condition:
            if shot is not None:
                self.log("  screenshot: " + self.save(shot, "failed"))
            raise Failure(message)

    # -- waiting for screens ----------------------------------------------------------------

    def wait_screen(self, name, timeout=SOON):
        last = {}

        def seen():
            shot = self.x.shot()
            last["shot"] = shot
            return shot if screens.screen_name(shot) == name else None
        try:
            return wait_until("the %s screen" % name, seen, timeout)
        except Failure:
            if "shot" in last:
                self.log("  screenshot: " + self.save(last["shot"], "not_" + name))
                self.log("  it looks like: " + screens.screen_name(last["shot"]))
            raise

    def wait_shot(self, what, condition, timeout=SOON):
        last = {}

        def seen():
            shot = self.x.shot()
            last["shot"] = shot
            return shot if condition(shot) else None
        try:
            return wait_until(what, seen, timeout)
        except Failure:
            if "shot" in last:
                self.log("  screenshot: " + self.save(last["shot"], "failed"))
            raise

    # -- window title -----------------------------------------------------------------------

    TITLE_PROPS = ("_NET_WM_NAME", "WM_NAME", "_NET_WM_ICON_NAME", "WM_ICON_NAME")

    def title_props(self):
        """The four title properties, read until two reads in a row agree (the title may move
        on between the reads of one xprop call)."""
        previous = None
        for _ in range(6):
            props = self.x.text_properties(self.TITLE_PROPS)
            if props == previous and props.get("_NET_WM_NAME") == props.get("WM_NAME"):
                return props
            previous = props
            time.sleep(0.03)
        return props

    def check_title(self, lang, width):
        props = self.title_props()
        for name in self.TITLE_PROPS:
            self.expect(name in props, "the window has no %s property" % name)
            self.expect(props[name][0] == "UTF8_STRING",
                        "%s is of type %s, not UTF8_STRING" % (name, props[name][0]))
        title = props["_NET_WM_NAME"][1]
        icon = props["_NET_WM_ICON_NAME"][1]
        self.expect(props["WM_NAME"][1] == title, "WM_NAME differs from _NET_WM_NAME")
        self.expect(props["WM_ICON_NAME"][1] == icon, "WM_ICON_NAME differs from _NET_WM_ICON_NAME")
        want_icon = self.messages[(lang, 0)]
        self.expect(icon == want_icon, "the icon title is %r, not the game's name %r" % (
            icon.decode("utf-8", "replace"), want_icon.decode()))
        title.decode("utf-8")  # must be valid UTF-8
        reason = screens.check_title(title, screens.marquee(self.messages, lang), width)
        self.expect(reason is None, "window title %r: %s" % (title.decode("utf-8", "replace"),
                                                            reason))
        return title

    # -- the stages -------------------------------------------------------------------------

    def references(self):
        self.step("reference pictures from the game's picture modes")
        work = os.path.join(self.tmp, "pictures")
        self.ref = {lang: screens.picture_modes(self.game, work, lang) for lang in ("en", "de")}
        if not self.args.short:
            self.ref["en"]["puzzle"] = screens.puzzle_picture(self.game, work, PLACE,
                                                              self.args.pieces)
        self.passed()

    def start_game(self, sound=None):
        self.step("start the game in a window (empty home folder, %s sound)" %
                  ("recorded" if sound else "dummy"))
        self.x.start_game([self.game], self.home, self.cwd, sound)
        geometry = self.x.geometry()
        self.expect(geometry[2:] == (1000, 736), "the window is %d x %d, not 1000 x 736" %
                    geometry[2:])
        shot = self.wait_screen("title", 20)
        self.passed("window %s" % self.x.window)
        return shot

    def title_screen(self, shot, lang="en"):
        self.step("title screen shows the %s texts" % lang)
        self.save(shot, "title_" + lang)
        self.compare_text(shot, self.ref[lang]["title"], (16, 300, 984, 570), "title texts")
        self.passed()

    def compare_text(self, shot, ref, box, what, min_agreement=0.9):
        x0, y0, x1, y1 = box
        seen = shot.logical()[y0:y1, x0:x1]
        agreement, n_seen, n_ref = screens.same_text(seen, ref[y0:y1, x0:x1])
        self.expect(n_ref >= 200, "the picture mode draws no %s (%d text pixels)" % (what, n_ref))
        self.expect(agreement >= min_agreement,
                    "%s differ from the picture mode's: %.2f of the text pixels agree "
                    "(%d in the window, %d in the picture)" % (what, agreement, n_seen, n_ref),
                    shot)
        return agreement

    def music_heard(self, path):
        self.step("the title's music plays; M silences it, M again brings it back")

        def size():
            try:
                return os.path.getsize(path)
            except OSError:
                return 0

        def sound_between(start, end):
            with open(path, "rb") as f:
                f.seek(start)
                return any(f.read(end - start))

        def fresh_sound(since, seconds, audible):
            # Waits until `seconds` of output (at 48000 Hz, at most 4 bytes a sample) have
            # been written after `since`, and says whether any of it was not silence.
            wait_until("%.1f s more of sound" % seconds, lambda: size() >= since + int(
                48000 * 2 * seconds), 10)
            return sound_between(since, size()) == audible
        wait_until("the sound file", lambda: size() > 48000, 10)
        self.expect(fresh_sound(size(), 0.5, True), "the title is silent")
        self.x.key("m")
        time.sleep(0.3)
        self.expect(fresh_sound(size(), 0.6, False), "M did not silence the music")
        self.x.key("m")
        time.sleep(0.3)
        self.expect(fresh_sound(size(), 0.5, True), "the music did not come back after M")
        self.passed()

    def window_title(self):
        self.step("window title: UTF-8 properties, running text, wide and narrow windows")
        first = self.check_title("en", 1000)
        time.sleep(0.5)
        second = self.check_title("en", 1000)
        self.expect(first != second, "the title did not move on in 0.5 s in a 1000 px window")
        full = screens.marquee(self.messages, "en")
        wide = screens.text_width(full) + 170 + 40
        self.x.resize(wide, 736)
        wait_until("the whole title in a %d px window" % wide,
                   lambda: self.title_props()["_NET_WM_NAME"][1] == full, SOON)
        time.sleep(0.5)
        self.expect(self.check_title("en", wide) == full, "the whole title did not stay put")
        self.x.resize(500, 736)
        time.sleep(0.25)
        first = self.check_title("en", 500)
        time.sleep(0.5)
        second = self.check_title("en", 500)
        self.expect(first != second, "the title did not move on in 0.5 s in a 500 px window")
        self.expect(screens.text_width(second) <= 330, "the narrow title is too wide")
        self.x.resize(1000, 736)
        self.wait_screen("title")
        self.passed("whole title %d px wide fits a %d px window" %
                    (screens.text_width(full), wide))

    def language(self):
        self.step("L and Shift+L change the language; title and settings follow")
        settings = os.path.join(self.data_dir, "indstillinger.txt")
        self.x.key("l")
        wait_until("the German icon title", lambda: self.title_props()[
            "_NET_WM_ICON_NAME"][1] == self.messages[("de", 0)], SOON)
        self.check_title("de", 1000)
        wait_until("'sprog de' in the settings file", lambda: read(settings) == "sprog de\n", SOON)
        shot = self.wait_screen("title")
        self.title_screen_texts(shot, "de")
        self.x.key("shift+l")
        wait_until("the English icon title", lambda: self.title_props()[
            "_NET_WM_ICON_NAME"][1] == self.messages[("en", 0)], SOON)
        self.check_title("en", 1000)
        wait_until("'sprog en' in the settings file", lambda: read(settings) == "sprog en\n", SOON)
        self.passed()

    def title_screen_texts(self, shot, lang):
        self.save(shot, "title_" + lang)
        self.wait_shot("the %s title texts" % lang, lambda s: self.text_agrees(
            s, self.ref[lang]["title"], (16, 300, 984, 570)))

    def text_agrees(self, shot, ref, box, min_agreement=0.9):
        x0, y0, x1, y1 = box
        agreement, _, n_ref = screens.same_text(shot.logical()[y0:y1, x0:x1], ref[y0:y1, x0:x1])
        return n_ref >= 200 and agreement >= min_agreement

    def to_map(self, how="click"):
        self.step("title -> map (%s)" % how)
        if how == "click":
            self.x.click(500, 400)
        else:
            self.x.key("Return")
        shot = self.wait_screen("map")
        self.passed()
        return shot

    def map_screen(self, shot):
        self.step("map screen: top bar and hint line as in the picture mode; a hovered name")
        self.save(shot, "map")
        ref = self.ref["en"]["map"]
        self.compare_text(shot, ref, (0, 698, 1000, 734), "the map's hint line")
        self.compare_text(shot, ref, (0, 2, 1000, 54), "the map's top bar")
        self.x.move(*MARKER)
        mx, my = MARKER
        shot = self.wait_shot("the name label over the place", lambda s: near(
            s.px(mx, my - 47), (20, 30, 44), 14) and near(s.px(mx, my - 49), (230, 190, 100), 20))
        self.save(shot, "map_hover")
        self.passed()

    def open_dialog(self):
        self.x.click(*MARKER)
        return self.wait_screen("dialog")

    def dialog(self):
        self.step("click the place: its dialog, as in the picture mode; Cancel closes it")
        self.open_dialog()
        self.x.move(368, 520)   # over the 24-piece button, as the picture mode does
        shot = self.wait_shot("the 24-piece button highlighted", lambda s: near(
            s.px(310, 500), (150, 60, 40), 12) and not near(s.px(174, 500), (150, 60, 40), 12))
        self.save(shot, "dialog")
        ref = self.ref["en"]["dialog"]
        box = (146, 102, 854, 630)
        x0, y0, x1, y1 = box
        diff = screens.mean_difference(shot.logical()[y0:y1, x0:x1], ref[y0:y1, x0:x1])
        self.expect(diff < 6, "the dialog differs from the picture mode's by %.1f per channel"
                    % diff, shot)
        self.compare_text(shot, ref, box, "the dialog's texts")
        self.x.move(*CANCEL)
        self.wait_shot("Cancel highlighted", lambda s: near(s.px(414, 584), (60, 80, 100), 12))
        self.x.click(*CANCEL)
        self.wait_screen("map")
        self.passed("mean difference %.2f" % diff)

    def escape_to_exit(self):
        """Escape from an open dialog: the map, the title, then the game ends with status 0."""
        self.x.key("Escape")
        self.wait_screen("map")
        self.escape_from_map()

    def escape_from_map(self):
        """Escape from the map: the title, then the game ends with status 0."""
        self.x.key("Escape")
        self.wait_screen("title")
        self.x.key("Escape")
        status = self.x.wait_game_exit(10)
        self.expect(status == 0, "the game ended with status %d" % status)
        self.passed()

    def escapes(self):
        self.step("Escape closes the dialog, then leaves the map, then quits")
        self.open_dialog()
        self.escape_to_exit()

    def files_after_first_run(self):
        self.step("the data folder holds the two files, and no puzzle is under way")
        self.expect(self.kept_file() is None, "%s after a run without a puzzle" % KEPT_FILE)
        results = read(os.path.join(self.data_dir, "resultater.txt"))
        settings = read(os.path.join(self.data_dir, "indstillinger.txt"))
        self.expect(settings == "sprog en\n", "indstillinger.txt is %r" % settings)
        self.expect(results == "vok 547 262\n", "resultater.txt is %r" % results)
        self.passed()

    # -- the puzzle ---------------------------------------------------------------------------

    def start_puzzle(self):
        self.start_game()
        self.to_map("Return")
        self.step("place -> %d pieces -> Vok walks there -> puzzle" % self.args.pieces)
        shot = self.choose_pieces()
        self.save(shot, "puzzle")
        self.compare_text(shot, self.ref["en"]["puzzle"], (18, 688, 792, 730),
                          "the puzzle's button labels")
        self.passed()

    def choose_pieces(self, kept=False):
        """Opens the place's dialog, picks the piece count and waits for the puzzle: a new one,
        or with `kept` the one under way."""
        self.open_dialog()
        self.x.click(*BUTTON_CENTRES[sorted(screens.GRIDS).index(self.args.pieces)])
        last = {"t": time.monotonic()}

        def on_puzzle():
            began = time.monotonic()
            shot = self.x.shot()
            if screens.screen_name(shot) == "puzzle":
                return shot
            last["t"] = began    # the puzzle had not started when this shot began
            return None
        shot = wait_until("the puzzle screen after the walk", on_puzzle, 10)
        if kept:
            return shot
        self.puzzle_began = last["t"]
        self.paused = 0.0
        self.grid = screens.Grid(self.args.pieces)
        count = screens.placed_count(shot, self.grid)
        self.expect(count == 0, "the new puzzle shows %d pieces in place" % count, shot)
        return shot

    # -- the puzzle kept ------------------------------------------------------------------------

    def piece_area(self, shot):
        """The pieces as they lie, without Vok's corner (he breathes and blinks)."""
        area = self.region(shot, PIECE_AREA).astype(np.int16)
        area[500 - PIECE_AREA[1]:, 850:] = 0
        return area

    def kept_file(self):
        return read(os.path.join(self.data_dir, KEPT_FILE))

    def kept_clock(self):
        """The clock of the kept puzzle in the file, in ticks."""
        text = self.kept_file() or ""
        head = [l.split() for l in text.splitlines()
                if l.startswith("puslespil %d %d " % (PLACE, self.args.pieces))]
        self.expect(len(head) == 1, "%s holds %r" % (KEPT_FILE, text))
        return int(head[0][3])

    def leave_and_continue(self):
        self.step("Escape keeps the shuffled puzzle; the dialog shows it under way; chosen again: "
                  "the same pieces in the same places")
        self.x.move(900, 150)
        self.kept_shot = self.still_shot(PIECE_AREA)
        self.kept_placed = screens.placed_count(self.kept_shot, self.grid)
        self.x.key("Escape")
        self.wait_screen("map")
        wait_until("the puzzle in " + KEPT_FILE, lambda: self.kept_file(), SOON)
        clock = self.kept_clock()
        self.expect(clock > 0, "the kept clock is %d" % clock)
        shot = self.open_dialog()
        # The button of the count under way: its progress bar's track in the lower part.
        button = BUTTON_CENTRES[sorted(screens.GRIDS).index(self.args.pieces)]
        self.x.move(368, 520)   # over the 24-piece button, as the picture mode does
        shot = self.wait_shot("the 24-piece button highlighted", lambda s: near(
            s.px(310, 500), (150, 60, 40), 12))
        self.save(shot, "dialog_kept")
        kept_copy = os.path.join(self.tmp, "kept_copy.txt")
        shutil.copy(os.path.join(self.data_dir, KEPT_FILE), kept_copy)
        ref = screens.picture_modes(self.game, os.path.join(self.tmp, "pictures_kept"), "en",
                                    kept_file=kept_copy, title=False)["dialog"]
        box = (146, 102, 854, 630)
        diff = screens.mean_difference(self.region(shot, box), ref[102:630, 146:854])
        self.expect(diff < 6, "the dialog with the puzzle under way differs from the picture "
                    "mode's by %.1f per channel" % diff, shot)
        plain = self.ref["en"]["dialog"]
        marked = screens.mean_difference(self.region(shot, (button[0] - 60, 496, button[0] + 60, 560)),
                                         plain[496:560, button[0] - 60:button[0] + 60])
        self.expect(marked > 4, "the %d-piece button does not show the puzzle under way "
                    "(%.1f from the dialog without it)" % (self.args.pieces, marked), shot)
        self.x.key("Escape")
        self.wait_screen("map")
        shot = self.choose_pieces(kept=True)
        self.same_pieces("after the map")
        self.passed("clock kept at %d ticks; the dialog %.2f from the picture mode's" % (clock, diff))
        return clock

    def same_pieces(self, when):
        shot = self.still_shot(PIECE_AREA)
        diff = screens.mean_difference(self.piece_area(shot), self.piece_area(self.kept_shot))
        self.save(shot, "continued")
        self.expect(diff < 0.5, "%s the pieces differ from those left by %.2f per channel" %
                    (when, diff), shot)
        count = screens.placed_count(shot, self.grid)
        self.expect(count == self.kept_placed, "%s %d pieces in place, not %d" %
                    (when, count, self.kept_placed), shot)

    def quit_and_continue(self, clock):
        self.step("the window closed (SIGTERM) keeps the puzzle and its clock; a new start: "
                  "the same pieces in the same places")
        self.x.game.terminate()
        status = self.x.wait_game_exit(10)
        self.expect(status == 0, "the game ended with status %d" % status)
        later = self.kept_clock()
        self.expect(later > clock, "the clock stood still at %d ticks (kept at %d before)" %
                    (later, clock))
        self.start_game()
        self.to_map("Return")
        self.choose_pieces(kept=True)
        self.same_pieces("after a new start")
        self.passed("clock %d ticks at the quit, %d at the first leave" % (later, clock))

    def inner_board(self):
        # The middle of the board, where no scattered piece reaches.
        return (300, 112, 700, 468)

    def region(self, shot, box):
        x0, y0, x1, y1 = box
        return shot.logical()[y0:y1, x0:x1]

    def shuffle(self):
        self.step("R shuffles the loose pieces and leaves the board alone")
        before = self.x.shot()
        self.x.key("r")
        strips = (0, 60, 1000, 686)
        after = self.wait_shot("the pieces to move", lambda s: screens.mean_difference(
            self.region(s, strips), self.region(before, strips)) > 4)
        self.save(after, "shuffled")
        board = screens.mean_difference(self.region(after, self.inner_board()),
                                        self.region(before, self.inner_board()))
        self.expect(board < 1.0, "the empty board changed by %.2f on R" % board, after)
        self.passed()

    def spread_out(self):
        self.step("S lays the loose pieces out side by side around the board; S again: no change")
        self.x.move(900, 150)
        before = self.x.shot()
        strips = (0, 60, 1000, 686)
        self.x.key("s")
        self.wait_shot("the pieces to move", lambda s: screens.mean_difference(
            self.region(s, strips), self.region(before, strips)) > 4)
        shot = self.still_shot(strips)
        self.save(shot, "spread")
        board = screens.mean_difference(self.region(shot, self.inner_board()),
                                        self.region(before, self.inner_board()))
        self.expect(board < 1.0, "the empty board changed by %.2f on S" % board, shot)
        cells, gaps = screens.spread_cells_and_gaps(self.grid)
        # Pieces fill the cells: of each cell's middle (its inner 60 %) little is as dark as
        # the backdrop, on the whole (before S about 0.45); some pieces are dark themselves.
        sw, sh = self.grid.sw, self.grid.sh
        covered = float(np.mean([1.0 - screens.backdrop_dark(self.region(shot, (
            int(x + 0.2 * sw), int(y + 0.2 * sh), int(x + 0.8 * sw), int(y + 0.8 * sh)))).mean()
            for x, y in cells]))
        self.expect(covered >= 0.7, "the cells only %.2f covered" % covered, shot)
        dark = np.concatenate([screens.backdrop_dark(self.region(shot, tuple(int(v) for v in g))).ravel()
                               for g in gaps])
        self.expect(dark.mean() >= 0.85, "between the cells only %.2f is backdrop" % dark.mean(), shot)
        frame = screens.frame_in_view(shot)
        self.expect(frame >= 0.9, "only %.2f of the board's frame in view" % frame, shot)
        self.x.key("s")
        time.sleep(0.5)
        again = self.still_shot(strips)
        moved = screens.mean_difference(self.region(again, strips), self.region(shot, strips))
        self.expect(moved < 1.0, "a second S moved pieces (%.2f)" % moved, again)
        self.passed("%d cells %.2f covered, gaps %.2f backdrop, frame %.2f in view" %
                    (len(cells), covered, dark.mean(), frame))

    def still_shot(self, box):
        """A screenshot once nothing in the box moves any more (the glide takes 0.25 s)."""
        last = {"shot": self.x.shot()}

        def settled():
            shot = self.x.shot()
            still = screens.mean_difference(self.region(shot, box), self.region(last["shot"], box)) < 0.3
            last["shot"] = shot
            return shot if still else None
        return wait_until("the pieces to come to rest", settled, SOON)

    def button_active(self, shot, button):
        # Inner fill of an active button: (150, 60, 40) at alpha 240 over the gold rim.
        return near(shot.px(180 + 156 * (button - 1), 693), (153, 66, 44), 12)

    def toggles(self):
        self.step("B shows the picture on the board, K only the edge pieces; each again off")
        self.x.move(900, 150)   # keep the pointer off the buttons
        base = self.x.shot()
        board = self.inner_board()
        self.x.key("b")
        shot = self.wait_shot("the Picture button lit and the faint picture on the board",
                              lambda s: self.button_active(s, 1) and screens.mean_difference(
                                  self.region(s, board), self.region(base, board)) > 4)
        self.save(shot, "picture")
        self.x.key("b")
        self.wait_shot("the picture gone again", lambda s: not self.button_active(s, 1) and
                       screens.mean_difference(self.region(s, board),
                                               self.region(base, board)) < 1.0)
        # With only the edges shown, the inner pieces fade to a ghost. Should every inner
        # piece be hidden under edge pieces, shuffle and look again.
        strips = (0, 60, 1000, 686)
        for attempt in range(3):
            base = self.x.shot()
            self.x.key("k")
            shot = self.wait_shot("the Edges button lit", lambda s: self.button_active(s, 2))
            faded = self.changed_pixels(shot, base)
            self.x.key("k")
            self.wait_shot("all pieces shown again", lambda s: not self.button_active(s, 2) and
                           screens.mean_difference(self.region(s, strips),
                                                   self.region(base, strips)) < 1.0)
            if faded >= 1000:
                break
            self.log("  no inner piece in sight (%d pixels changed); shuffling" % faded)
            self.x.key("r")
            self.wait_shot("the pieces to move", lambda s: screens.mean_difference(
                self.region(s, strips), self.region(base, strips)) > 4)
        self.expect(faded >= 1000, "K changed only %d pixels" % faded, shot)
        self.save(shot, "edges")
        self.passed("K faded %d pixels" % faded)

    def changed_pixels(self, shot, base):
        """Pixels that differ clearly between two shots, leaving out the mascot's corner
        (Vok breathes) and the clock."""
        a = shot.logical().astype(int)
        b = base.logical().astype(int)
        changed = np.abs(a - b).sum(axis=2) > 40
        changed[:56, :] = False
        changed[560:, 840:] = False
        return int(changed.sum())

    def place_pieces(self, until):
        """Lays pieces with the help of the hint until `until` pieces are in place: T makes the
        piece glow and marks its cell; the piece is found on screenshots and dragged home."""
        grid = self.grid
        attempts = 0
        # These rounds take many screenshots: of the game window alone, which is quicker.
        count = screens.placed_count(self.x.shot(True), grid)
        while count < until:
            self.x.key("t")
            shots = self.pulse_shots()
            attempts += 1
            self.expect(attempts <= 2 * grid.count + 10, "%d attempts and only %d pieces laid"
                        % (attempts, count), shots[-1])
            pulse = screens.Pulse(shots)
            index, share = screens.hint_cell(pulse, grid, range(grid.count))
            if index is None or share < 0.5:
                self.log("  no hinted cell found (best share %.2f); trying again" % share)
                continue
            centre = screens.locate_hinted_piece(pulse, grid, index)
            if centre is None:
                self.log("  hinted piece %d not found on the screen; trying again" % index)
                self.save(shots[-1], "lost_%d" % index)
                continue
            hx, hy = grid.home_centre(index)
            self.x.drag(centre[0], centre[1], hx, hy)
            self.last_drop = time.monotonic()
            # Wait until the drop has been seen: the next T must not reach a finished puzzle's
            # name entry as a typed letter.
            before = count

            def more_in_place():
                now = screens.placed_count(self.x.shot(True), grid)
                return now if now > before else None
            try:
                count = wait_until("the piece to lie in its place", more_in_place, 3)
            except Failure:
                self.log("  piece %d did not land in its place; trying again" % index)
        return count

    def pulse_shots(self):
        """Three screenshots a third of the hint's pulse apart (it pulses with a period of
        about 0.52 s), so that the glow is seen bright, middling and dim."""
        began = time.monotonic()
        shots = []
        for i in range(3):
            wait = began + 0.17 * i - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            shots.append(self.x.shot(True))
        return shots

    def pause(self):
        self.step("P pauses: the pause band, the clock stands still; P again goes on")
        self.x.key("p")
        began = time.monotonic()
        shot = self.wait_shot("the pause band", lambda s: all(
            screens.is_band_edge(s.px(x, y)) for x in (4, 995) for y in (300, 378)))
        self.save(shot, "paused")
        clock = (880, 16, 980, 52)
        first = self.region(shot, clock)
        time.sleep(1.3)
        second = self.region(self.x.shot(), clock)
        self.expect(screens.mean_difference(first, second) == 0,
                    "the clock moved while paused")
        ended = time.monotonic()
        self.x.key("p")
        self.paused += ended - began
        self.wait_shot("the pause band gone", lambda s: not screens.is_band_edge(s.px(4, 300)))
        shot = self.wait_shot("the clock going again", lambda s: screens.mean_difference(
            self.region(s, clock), second) > 0)
        self.passed("paused for at least %.1f s" % (ended - began))

    def full_screen(self):
        self.step("F11 makes the window full screen, Alt+Return brings it back")
        self.x.key("F11")
        wait_until("a full-screen window", lambda: self.x.geometry()[2:] == self.x.screen, SOON)
        shot = self.wait_screen("puzzle")
        state = self.x.atoms("_NET_WM_STATE")
        self.expect("_NET_WM_STATE_FULLSCREEN" in state, "no full-screen state: " + state)
        self.save(shot, "full_screen")
        self.x.key("alt+Return")
        wait_until("the 1000 x 736 window again",
                   lambda: self.x.geometry()[2:] == (1000, 736), SOON)
        self.wait_screen("puzzle")
        self.passed("%d x %d" % self.x.screen)

    def music(self):
        self.step("M twice (heard in the install check): the game plays on")
        self.x.key("m")
        time.sleep(0.2)
        self.x.key("m")
        self.wait_screen("puzzle")
        self.passed()

    def finish(self):
        self.step("the last piece: completion panel and name entry")
        shot = self.wait_shot("the completion panel with the name box", lambda s: all(
            screens.is_band_edge(s.px(x, y)) for x in (4, 995) for y in (526, 690))
            and near(s.px(346, 668), (8, 14, 28), 10))
        self.save(shot, "complete")
        self.passed()

    def name_entry(self):
        self.step("type a name with letters outside ASCII, Return: the map shows it")
        box = (344, 646, 656, 672)
        empty = int(screens.text_mask(self.region(self.x.shot(), box)).sum())
        self.x.type_text(PLAYER_NAME)
        time.sleep(0.2)
        shot = self.wait_shot("the typed name in the box", lambda s: screens.text_mask(
            self.region(s, box)).sum() > empty + 150)
        self.save(shot, "name")
        self.x.key("Return")
        row_colour = screens.blend((150, 60, 40), 200, (30, 44, 60))
        shot = self.wait_shot("the place's dialog with the new time marked", lambda s:
                              screens.is_dialog(s) and near(s.px(540, 210), row_colour, 14))
        self.save(shot, "record")
        results = read(os.path.join(self.data_dir, "resultater.txt")) or ""
        line = [l for l in results.splitlines() if l.startswith("rekord ")]
        self.expect(len(line) == 1, "resultater.txt holds %r" % results)
        fields = line[0].split(" ", 5)
        self.expect(fields[:4] == ["rekord", str(PLACE), str(self.args.pieces), "0"] and
                    fields[5] == PLAYER_NAME, "the record line is %r" % line[0])
        self.ticks = int(fields[4])
        # The list as the picture mode draws it from the same line (filed under 24 pieces,
        # whose list the picture mode opens), against the window after the marking is gone.
        crafted = os.path.join(self.tmp, "crafted.txt")
        with open(crafted, "w", encoding="utf-8") as f:
            f.write("rekord %d 24 0 %d %s\nvok 590 295\n" % (PLACE, self.ticks, PLAYER_NAME))
        ref = screens.picture_modes(self.game, os.path.join(self.tmp, "pictures2"), "en",
                                    crafted, title=False)["dialog"]
        self.x.move(368, 520)
        self.x.move(*BUTTON_CENTRES[sorted(screens.GRIDS).index(self.args.pieces)])
        rows = (540, 206, 826, 240)
        button = 174 + 136 * sorted(screens.GRIDS).index(self.args.pieces)
        shot = self.wait_shot("the list without the marking", lambda s: screens.is_dialog(s)
                              and near(s.px(button, 500), (150, 60, 40), 12)
                              and not near(s.px(540, 210), row_colour, 14)
                              and self.text_agrees(s, ref, rows))
        self.compare_text(shot, ref, rows, "the best-time row with the name")
        diff = screens.mean_difference(self.region(shot, rows), ref[206:240, 540:826])
        self.expect(diff < 6, "the best-time row differs from the picture mode's by %.1f" % diff,
                    shot)
        self.passed("time %d ticks (%.1f s)" % (self.ticks, self.ticks / 60.0))

    def leave(self):
        self.step("Escape twice: dialog closed, title; Escape quits")
        self.escape_to_exit()

    def files_after_puzzle(self):
        self.step("the record, the mascot's place and the name are kept; the finished puzzle "
                  "is no longer under way")
        self.expect(self.kept_file() is None, "%s is still there: %r" % (KEPT_FILE, self.kept_file()))
        results = read(os.path.join(self.data_dir, "resultater.txt"))
        settings = read(os.path.join(self.data_dir, "indstillinger.txt"))
        want = "rekord %d %d 0 %d %s\nvok 590 295\n" % (PLACE, self.args.pieces, self.ticks,
                                                       PLAYER_NAME)
        self.expect(results == want, "resultater.txt is %r, not %r" % (results, want))
        want = "sprog en\nnavn %s\n" % PLAYER_NAME
        self.expect(settings == want, "indstillinger.txt is %r, not %r" % (settings, want))
        # The puzzle's clock counts only unpaused play.
        played = self.last_drop - self.puzzle_began - self.paused
        self.expect(self.ticks / 60.0 <= played + 0.5,
                    "the time %.2f s is longer than the unpaused play (%.2f s)" %
                    (self.ticks / 60.0, played))
        self.passed("puzzle time %.2f s, unpaused play at most %.2f s" %
                    (self.ticks / 60.0, played))

    # -- the whole play-through ---------------------------------------------------------------

    def run(self):
        self.references()
        self.step("X server and window manager")
        self.x.start()
        self.passed()
        if self.args.short:
            self.short_run()
            return
        shot = self.start_game()
        self.title_screen(shot)
        self.window_title()
        self.language()
        shot = self.to_map("click")
        self.map_screen(shot)
        self.dialog()
        self.escapes()
        self.files_after_first_run()
        self.play_puzzle()

    def short_run(self):
        # SDL's disk driver writes what the game plays to a file, so the music can be heard:
        # on at the title, silent after M, back after M again.
        sound = os.path.join(self.tmp, "sound.raw")
        shot = self.start_game({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound})
        self.title_screen(shot)
        self.music_heard(sound)
        self.to_map("Return")
        self.step("Escape back to the title, Escape quits")
        self.escape_from_map()

    def play_puzzle(self):
        self.start_puzzle()
        self.shuffle()
        clock = self.leave_and_continue()
        self.quit_and_continue(clock)
        self.toggles()
        self.spread_out()
        self.step("lay pieces with the hint's help")
        count = self.place_pieces(min(3, self.grid.count - 1))
        self.passed("%d in place" % count)
        self.pause()
        self.full_screen()
        self.music()
        self.step("lay the remaining pieces")
        begun = time.monotonic()
        self.place_pieces(self.grid.count)
        spent = time.monotonic() - begun
        self.passed("%.2f s per piece" % (spent / max(1, self.grid.count - count)))
        self.finish()
        self.name_entry()
        self.leave()
        self.files_after_puzzle()

    def close(self):
        self.x.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the vok-mirdal executable")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(here)),
                        help="the source tree (for the message table)")
    parser.add_argument("--pieces", type=int, default=12, choices=sorted(screens.GRIDS))
    parser.add_argument("--out", help="folder for the screenshots")
    parser.add_argument("--short", action="store_true",
                        help="only the title with its music, the map, and quit")
    args = parser.parse_args()

    def stop(signum, frame):
        raise SystemExit("stopped by signal %d" % signum)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    play = Play(args)
    try:
        play.run()
    except Failure as failure:
        play.log("FAILED in step '%s': %s" % (getattr(play, "current", "?"), failure))
        play.log("screenshots: " + play.out)
        return 1
    finally:
        play.close()
    total = time.monotonic() - play.t0
    for name, spent in play.timings:
        print("%7.2f s  %s" % (spent, name))
    play.log("all steps passed in %.1f s; screenshots in %s" % (total, play.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
