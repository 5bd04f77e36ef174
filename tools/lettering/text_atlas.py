"""text_atlas.py -- the text atlas of every language and the tables that cut its messages
into runs, plus the report of message widths against the room they have on screen.

Every message 1..32 is cut at its placeholders into pieces; each distinct piece becomes one
run per style, drawn white with a dark outline at twice the logical size (normal runs 68
high with the baseline at 44, large runs 116 high with the baseline at 80, 8 empty pixels
before the text and after its advance). Messages 9, 23 and 30 also get large runs.
"""

import os
import re
import unicodedata

from collections import namedtuple

import numpy as np
from PIL import Image

import emit
import glyph_font
from png_writer import save_png
from shaping import CJK, DEJAVU, LATIN, NOTO, Chain

LANGUAGES = ["da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es", "pt", "pt_BR",
             "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar", "fa", "ur", "hi", "bn",
             "th", "vi", "id", "ko", "ja", "zh"]
RTL = ("he", "ar", "fa", "ur")
MESSAGES = 33          # 0..32
LARGE_MESSAGES = (9, 23, 30)

# Per style: run height, baseline, outline width, in atlas pixels.
STYLES = [dict(name="normal", height=68, baseline=44, stroke=2),
          dict(name="large", height=116, baseline=80, stroke=3)]
MARGIN = 8
# Atlas pixels along every side of a run that its ink keeps clear of: the game draws runs
# at half size with linear filtering, which reads across a run's edge, so ink that reaches
# it is cut flat.
EDGE = 2
MIN_FONT_SCALE = 0.7   # the smallest a language's runs or a button label are lettered
LARGE_FACTOR = 17.0 / 9.0
LINE_HEIGHT = 18       # the normal line of the game's message drawing: height and baseline,
LINE_BASELINE = 20     # logical pixels below the line's y

# One lettered piece: LA pixels (h x w x 2), run width, where its ink lies (atlas rows from
# the run's top: outlined ink top and bottom, letters' bottom; None when blank), and
# whether it keeps EDGE pixels clear above and below.
Piece = namedtuple("Piece", "pixels width ink fits")

LATIN_SIZE = 39  # Noto Sans Bold: capitals 28 pixels high
# Script fonts of a language: [(path, index)], their size at the normal style, the language
# tag given to the shaper, and pixels the letters are thickened by on each side (in the
# normal style; the large style in proportion).
Script = namedtuple("Script", "fonts size language embolden", defaults=(0,))
SCRIPTS = {
    "he": Script([(NOTO + "NotoSansHebrew-Bold.ttf", 0)], 41, "he"),
    "ar": Script([(NOTO + "NotoSansArabic-Bold.ttf", 0)], 42, "ar"),
    "fa": Script([(NOTO + "NotoSansArabic-Bold.ttf", 0)], 42, "fa"),
    # Urdu is read in Nastaliq, whose cascading words stand two to three times as tall as a
    # run is high; Naskh is the accepted second. Naskh sits smaller on its body than Noto
    # Sans Arabic and its Bold is its heaviest weight: at 47, thickened by a pixel, its
    # teeth are 15 pixels high and its stems 6.3 wide against the Arabic's 17 and 5.9, and
    # its tallest words (alef madda, keheh) and the start prompt between the title
    # screen's mascots still fit.
    "ur": Script([(NOTO + "NotoNaskhArabic-Bold.ttf", 0)], 47, "ur", 1),
    "hi": Script([(NOTO + "NotoSansDevanagari-Bold.ttf", 0)], 42, "hi"),
    "bn": Script([(NOTO + "NotoSansBengali-Bold.ttf", 0)], 42, "bn"),
    "th": Script([(NOTO + "NotoSansThai-Bold.ttf", 0)], 42, "th"),
    "ko": Script([(CJK, 1)], 40, "ko"),
    "ja": Script([(CJK, 0)], 40, "ja"),
    "zh": Script([(CJK, 2)], 40, "zh-Hans"),
}
FALLBACK = [LATIN, (DEJAVU, 0), (CJK, 0)]

# Room in logical pixels at scale 1 where each message is drawn (normal style unless said).
ROOM = {n: 968 for n in range(MESSAGES)}
ROOM.update({4: 940, 5: 940, 6: 940, 7: 940, 10: 960, 11: 360, 14: 116, 15: 170, 16: 134,
             17: 134, 18: 134, 19: 134, 20: 134, 21: 240, 22: 120, 27: 820, 28: 290, 29: 280,
             31: 170, 32: 690})
MIN_SHRINK = 0.8
# Buttons whose labels sit inside a gold frame: the label's line y on screen and, in logical
# pixels, the highest row its outlined ink may reach and the row its letters must end
# above (their dark outline may lie on the frame, the letters only on its upper row).
BUTTONS = {
    # the count above ends at 537.5 (large digits drawn at y 500); one pixel apart from it;
    # the frame's lower edge is rows 560 and 561
    14: dict(where="piece-count button", y=536, top=538.5, bottom=561),
    15: dict(where="Cancel button", y=589, top=580, bottom=619),       # frame 578-579, 618-619
    31: dict(where="Start afresh button", y=589, top=580, bottom=619),  # beside Cancel, the same frame
    **{n: dict(where="puzzle button", y=699, top=690, bottom=729)     # frame 688-689, 728-729
       for n in range(16, 21)},
}
# The widest arguments each message meets.
ARGUMENTS = {11: ["100", "100"], 21: ["150", "150"], 24: ["59:59"], 27: ["5"], 28: ["150"]}
SUBTITLE_SCALE = 1.35  # message 2 under the title, at most the title's width + 60
# The start prompt (large) runs between the two cheering mascots of the title screen, which
# are drawn over it: wider than this, its ends are hidden (it is not shrunk for them).
CLEAR_OF_MASCOTS = {9: 730}


def read_messages(path):
    """{code: [MESSAGES texts]} from the tab-separated message file; fails on any fault of form."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not parts[1].isdigit():
                raise SystemExit("%s:%d: not 'code<TAB>number<TAB>text'" % (path, number))
            code, n, text = parts[0], int(parts[1]), parts[2]
            if code not in LANGUAGES or n >= MESSAGES:
                raise SystemExit("%s:%d: unknown language or message number" % (path, number))
            row = table.setdefault(code, [None] * MESSAGES)
            if row[n] is not None:
                raise SystemExit("%s:%d: message %d of %s given twice" % (path, number, n, code))
            row[n] = text
    for code in LANGUAGES:
        row = table.get(code)
        if not row or None in row:
            raise SystemExit("%s: language %s lacks messages" % (path, code))
    return table


def split_message(text):
    """[('text', piece) or ('arg', slot)] with empty pieces dropped."""
    out = []
    pos = 0
    for m in re.finditer(r"\{([1-9])\}", text):
        if m.start() > pos:
            out.append(("text", text[pos:m.start()]))
        out.append(("arg", int(m.group(1))))
        pos = m.end()
    if pos < len(text):
        out.append(("text", text[pos:]))
    return out


def chain_for(code, style, scale):
    """The font chain of a language in a style, all sizes multiplied by scale."""
    factor = (LARGE_FACTOR if style == 1 else 1.0) * scale
    latin = max(8, int(round(LATIN_SIZE * factor)))
    entries = []
    language = None
    if code in SCRIPTS:
        script = SCRIPTS[code]
        language = script.language
        size = max(8, int(round(script.size * factor)))
        embolden = int(round(script.embolden * factor))
        entries += [(p, i, size, embolden) for p, i in script.fonts]
    entries += [(p, i, latin, 0) for p, i in FALLBACK]
    return Chain(entries, language)


def piece_rtl(code, text):
    """Right-to-left languages lay a piece out right to left unless it has no
    right-to-left letter at all (the Ukrainian slogan stays left to right)."""
    return code in RTL and any(unicodedata.bidirectional(c) in ("R", "AL") for c in text)


def render_piece(chain, text, rtl, style):
    """A Piece of text lettered in one style: its LA pixels (uint8 array h x w x 2) and
    where its ink lies. A letter whose ink pokes out before the pen's start or past the
    end of the advance (a J's hook, a candrabindu over the last letter) widens the run on
    that side, so EDGE pixels stay clear at both ends; too tall ink is left for the
    caller to fit by the font size (`fits` is False)."""
    st = STYLES[style]
    advance = chain.advance(text, rtl)
    width = 2 * MARGIN + int(round(advance))
    pad = 48
    lead = 0
    for _ in range(3):  # the second pass only confirms the widened run
        fill, outer, _ = chain.render(text, rtl, pad + MARGIN + lead, pad + st["baseline"],
                                      width + 2 * pad, st["height"] + 2 * pad, st["stroke"])
        box = glyph_font.ink_bounds(outer)
        if box is None:
            break
        before = max(0, pad + EDGE - box[0])
        after = max(0, box[2] - (pad + width - EDGE))
        if not before and not after:
            break
        lead += before
        width += before + after
    ink = None
    if box is not None:
        letters = glyph_font.ink_bounds(fill)
        ink = dict(top=box[1] - pad, bottom=box[3] - pad, letters_bottom=letters[3] - pad)
    fits = ink is None or (ink["top"] >= EDGE and ink["bottom"] <= st["height"] - EDGE)
    inside = outer[pad:pad + st["height"], pad:pad + width]
    fill = fill[pad:pad + st["height"], pad:pad + width]
    alpha = np.maximum(inside, fill)
    grey = fill * 255.0 + (1.0 - fill) * 16.0
    pixels = np.zeros((st["height"], width, 2), dtype=np.uint8)
    pixels[:, :, 0] = np.clip(np.rint(grey), 0, 255)
    pixels[:, :, 1] = np.clip(np.rint(alpha * 255.0), 0, 255)
    pixels[pixels[:, :, 1] == 0] = 0
    return Piece(pixels, width, ink, fits)


def language_pieces(messages):
    """Runs in order of first appearance and the lists of every message.
    Returns (runs [(style, text)], lists {(n, style): entries without the final 0})."""
    runs, index, lists = [], {}, {}
    for n in range(1, MESSAGES):
        for style in ((0, 1) if n in LARGE_MESSAGES else (0,)):
            entries = []
            for kind, value in split_message(messages[n]):
                if kind == "arg":
                    entries.append(-value)
                    continue
                key = (style, value)
                if key not in index:
                    index[key] = len(runs) + 1  # run 0 is the placeholder
                    runs.append(key)
                entries.append(index[key] + 1)
            lists[(n, style)] = entries
    return runs, lists


def pack(sizes):
    """Atlas positions for run rectangles (w, h), placeholder first. Runs of one height
    share rows (widest first, each into the first row it fits, 1-pixel gaps); normal rows
    come before large ones. Returns (positions, atlas width, atlas height)."""
    width = max([2048] + [w + 1 for w, _ in sizes[1:]])
    positions = [None] * len(sizes)
    positions[0] = (0, 0)
    y = 0
    for height in sorted(set(h for _, h in sizes[1:])):
        members = [i for i in range(1, len(sizes)) if sizes[i][1] == height]
        members.sort(key=lambda i: (-sizes[i][0], i))
        rows = []  # [used width, y]
        for i in members:
            w = sizes[i][0]
            for row in rows:
                if row[0] + 1 + w <= width:
                    positions[i] = (row[0] + 1, row[1])
                    row[0] += 1 + w
                    break
            else:
                # a row starts one pixel in, so the placeholder pixel at the origin stays empty
                positions[i] = (1, y)
                rows.append([1 + w, y])
                y += height + 1
    return positions, width, max(1, y - 1)


def fit_style(code, runs, style):
    """Letters every run of one style at the largest font scale (1.0 down in steps of 0.02)
    at which all of them keep EDGE pixels clear above and below. Returns ({run index:
    Piece}, scale, fault or None)."""
    scale = 1.0
    while True:
        chain = chain_for(code, style, scale)
        rendered = {}
        for i, (s, text) in enumerate(runs):
            if s == style:
                rendered[i] = render_piece(chain, text, piece_rtl(code, text), style)
                if not rendered[i].fits:
                    break
        else:
            return rendered, scale, None
        if scale - 0.02 < MIN_FONT_SCALE:
            return rendered, scale, ("TOO TALL: %s: the %s runs do not fit their height even at %.2f"
                                     % (code, STYLES[style]["name"], scale))
        scale = round(scale - 0.02, 2)


def label_clear(n, pieces):
    """True when the label of button message n, made of these normal-style pieces, keeps
    within its button as the dialog or the puzzle screen draws it (shrunk to its maximum
    width and moved down by half the height it loses)."""
    button = BUTTONS[n]
    width = sum((p.width - 2 * MARGIN) * 0.5 for p in pieces)
    s = min(1.0, ROOM[n] / width) if width > 0 else 1.0
    baseline = button["y"] + (1.0 - s) * LINE_HEIGHT * 0.5 + LINE_BASELINE * s
    k = 0.5 * s
    for p in pieces:
        if p.ink is None:
            continue
        top = baseline - (STYLES[0]["baseline"] - p.ink["top"]) * k
        bottom = baseline + (p.ink["letters_bottom"] - STYLES[0]["baseline"]) * k
        if top < button["top"] or bottom > button["bottom"]:
            return False
    return True


def fit_labels(code, runs, lists, rendered, scale):
    """Letters the runs of button labels smaller where their marks would cross into the
    number above them or through the button's frame. Returns (notes, faults)."""
    notes, faults = [], []
    for n, button in sorted(BUTTONS.items()):
        members = [e - 2 for e in lists[(n, 0)] if e > 0]  # list entry e is run e - 1
        factor = 1.0
        while not label_clear(n, [rendered[i] for i in members]):
            if factor - 0.02 < MIN_FONT_SCALE:
                faults.append("CROWDED: %s message %d does not fit the %s even at %.2f of its size"
                              % (code, n, button["where"], factor))
                break
            factor = round(factor - 0.02, 2)
            chain = chain_for(code, 0, scale * factor)
            for i in members:
                rendered[i] = render_piece(chain, runs[i][1], piece_rtl(code, runs[i][1]), 0)
        if factor < 1.0:
            shared = sorted(m for (m, st), entries in lists.items()
                            if st == 0 and m != n and any(e - 2 in members for e in entries if e > 0))
            notes.append("%s: message %d lettered at %.2f of its size to fit the %s%s"
                         % (code, n, factor, button["where"],
                            " (its run also serves message %s)" % ", ".join(map(str, shared)) if shared else ""))
    return notes, faults


def edge_faults(code, atlas, rects, runs):
    """Every run of the finished atlas whose ink comes within EDGE pixels of its rectangle."""
    faults = []
    for r, (x, y, w, h, _) in enumerate(rects[1:], 1):
        alpha = atlas[y:y + h, x:x + w, 1]
        border = np.ones(alpha.shape, dtype=bool)
        border[EDGE:h - EDGE, EDGE:w - EDGE] = False
        if alpha[border].any():
            faults.append("INK AT EDGE: %s run %d %r has ink within %d pixels of its edge"
                          % (code, r, runs[r - 1][1][:30], EDGE))
    return faults


def variant_index(lists):
    """(flat run lists, 2 x MESSAGES variant entries) in message order."""
    flat = [1, 0]
    variants = []
    for n in range(MESSAGES):
        for style in (0, 1):
            if n == 0:
                variants.append(0xFFFF if style == 0 else 0)
            elif (n, style) in lists:
                variants.append(len(flat))
                flat += lists[(n, style)] + [0]
            else:
                variants.append(0xFFFF)
    return flat, variants


def build_language(code, messages, log):
    runs, lists = language_pieces(messages)
    faults = []
    normal, normal_scale, fault = fit_style(code, runs, 0)
    faults += [fault] if fault else []
    large, large_scale, fault = fit_style(code, runs, 1)
    faults += [fault] if fault else []
    notes, crowded = fit_labels(code, runs, lists, normal, normal_scale)
    for note in notes:
        log(note)
    faults += crowded
    images = {**normal, **large}
    sizes = [(1, 1)] + [(images[i].width, STYLES[runs[i][0]]["height"]) for i in range(len(runs))]
    positions, aw, ah = pack(sizes)
    atlas = np.zeros((ah, aw, 2), dtype=np.uint8)
    rects = [(0, 0, 1, 1, 0)]
    for i in range(len(runs)):
        x, y = positions[i + 1]
        pixels = images[i].pixels
        h, w = pixels.shape[:2]
        atlas[y:y + h, x:x + w] = pixels
        rects.append((x, y, w, h, STYLES[runs[i][0]]["baseline"]))
    assert atlas[0, 0, 1] == 0
    faults += edge_faults(code, atlas, rects, runs)
    flat, variants = variant_index(lists)
    return dict(code=code, messages=list(messages), runs=rects, lists=flat,
                variants=variants, atlas=atlas, scales=(normal_scale, large_scale), faults=faults)


# ---- widths at the place of use ----

def _glyph_width(text, metrics, codes):
    table = {c: i for i, c in enumerate(codes)}
    width = 5
    for ch in text:
        width += metrics["advance"][table.get(ord(ch), glyph_font.REPLACEMENT)] - 5
    return width


def message_width(lang, n, style, glyphs):
    """Logical width at scale 1 of message n with the widest arguments, in style."""
    codes, metrics = glyphs
    v = lang["variants"]
    offset = v[2 * n + 1] if style and v[2 * n + 1] != 0xFFFF else v[2 * n]
    factor = LARGE_FACTOR if style and v[2 * n + 1] == 0xFFFF else 1.0
    args = ARGUMENTS.get(n, [])
    total = 0.0
    for e in lang["lists"][offset:offset + 16]:
        if e == 0:
            break
        if e > 0:
            total += (lang["runs"][e - 1][2] - 16) * 0.5 * factor
        elif n == 8:
            total += message_width(lang, 3, style, glyphs)
        else:
            a = -e - 1
            text = args[a] if a < len(args) else ""
            total += _glyph_width(text, metrics[1 if style else 0], codes) - (6 if style else 4)
    return total


def report(languages, glyphs, title_widths, log):
    """Prints every message's width and its shrink factor where it is drawn; returns the
    (language, message, factor) triples below MIN_SHRINK."""
    low, covered = [], []
    log("widths in logical pixels at scale 1 (room, shrink factor at the place of use)")
    for lang in languages:
        parts = []
        for n in range(1, MESSAGES):
            style = 1 if n in LARGE_MESSAGES else 0
            w = message_width(lang, n, style, glyphs)
            room = ROOM[n]
            if n == 2:
                w *= SUBTITLE_SCALE
                room = min(740, title_widths.get(lang["code"], 740)) + 60
            factor = min(1.0, room / w) if w > 0 else 1.0
            parts.append("%d:%d%s" % (n, round(w), "" if factor >= 1 else "/%.2f" % factor))
            if factor < MIN_SHRINK:
                low.append((lang["code"], n, factor))
            if n in CLEAR_OF_MASCOTS and w > CLEAR_OF_MASCOTS[n]:
                covered.append("%s %d (%d wide, %d clear)" % (lang["code"], n, round(w), CLEAR_OF_MASCOTS[n]))
        log("%-5s %s" % (lang["code"], " ".join(parts)))
    if covered:
        log("partly behind the title screen's mascots: " + ", ".join(covered))
    return low


def _build_and_save(job):
    root, code, messages = job
    notes = []
    try:
        lang = build_language(code, messages, notes.append)
    except SystemExit as stop:
        # a worker that exits is never answered for, and the pool would wait for it forever
        return None, [str(stop)]
    path = os.path.join(root, "assets", "text", "atlas_%s.png" % code)
    save_png(lang["atlas"], "LA", path)
    h, w = lang["atlas"].shape[:2]
    notes.append("%-5s atlas %d x %d, %d runs, font scale %.2f / %.2f"
                 % (code, w, h, len(lang["runs"]), lang["scales"][0], lang["scales"][1]))
    del lang["atlas"]
    return lang, notes


def title_widths(root):
    """Width at 92 pixels high of every title image on disk, from the PNG headers."""
    out = {}
    for code in LANGUAGES:
        path = os.path.join(root, "assets", "text", "title_%s.png" % code)
        if os.path.exists(path):
            with Image.open(path) as im:
                out[code] = 92 * im.width // im.height
    return out


def make_all(root, codes, log, pool=None):
    """Writes the atlases and tables of the languages asked for (all by default). Returns
    (languages, messages that shrink below MIN_SHRINK, faults of the lettering)."""
    table = read_messages(os.path.join(root, "assets", "text", "messages.tsv"))
    jobs = [(root, code, table[code]) for code in LANGUAGES if not codes or code in codes]
    results = pool.map(_build_and_save, jobs) if pool else [_build_and_save(j) for j in jobs]
    languages, faults = [], []
    for lang, notes in results:
        if lang is None:
            raise SystemExit(notes[0])
        for note in notes:
            log(note)
        faults += lang.pop("faults")
        languages.append(lang)
    source = os.path.join(root, "src", "text", "language_tables.cpp")
    if codes:
        log("only some languages: %s left as it is" % source)
    else:
        emit.language_source(source, languages)
    metrics = glyph_font.glyph_metrics_only()
    low = report(languages, (glyph_font.glyph_codes(), metrics), title_widths(root), log)
    for code, n, factor in low:
        log("TOO WIDE: %s message %d shrinks to %.2f" % (code, n, factor))
    for fault in faults:
        log(fault)
    return languages, low, faults
