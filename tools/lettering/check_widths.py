#!/usr/bin/python3
"""check_widths.py -- estimates how wide each message is on screen and flags the ones
that do not fit their place.

Usage: /usr/bin/python3 tools/lettering/check_widths.py [--lang CODE] [--flagged] [messages.tsv]

Every message of every language is shaped with Pillow/raqm in a bold font of its script,
at the size the text atlases use (twice the logical size, capitals about 28 pixels high),
and halved to logical pixels. Argument slots are filled with the widest likely argument
(three-digit numbers, a time, the language's own name for message 8). The large style
(messages 9, 23 and 30 on screen) is taken as 17/9 of the normal width. Message 2 is
drawn at scale 1.35 under the title, so its width is shown at that scale.

Each line shows: language, message, estimated width, room, and a flag:
  ok      fits;
  shrink  wider than its room but shrinks by no more than to 0.8 (acceptable, tight);
  WIDE    would shrink below 0.8: rephrase.
Exit status 1 when any message is WIDE.

This is an estimate: the lettering tool measures the real atlas runs.
"""

import os
import sys
import unicodedata

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_messages import CODES, OWN_NAME, messages_path, messages_read  # noqa: E402
from font_files import CJK, DEJAVU, NOTO, require_fonts  # noqa: E402

# Font sizes at twice the logical size. 38 gives capitals of about 28 pixels in DejaVu
# Sans Bold and Noto Sans; CJK is set so that an ideograph is about 22 logical pixels.
SIZE = 38
CJK_SIZE = 44

# (font file, collection index, size) per language; others use DejaVu Sans Bold.
SCRIPT_FONT = {
    "he": (NOTO + "NotoSansHebrew-Bold.ttf", 0, SIZE),
    "ar": (NOTO + "NotoSansArabic-Bold.ttf", 0, SIZE),
    "fa": (NOTO + "NotoSansArabic-Bold.ttf", 0, SIZE),
    "ur": (NOTO + "NotoNaskhArabic-Bold.ttf", 0, round(SIZE * 47 / 42)),  # Naskh, lettered larger
    "hi": (NOTO + "NotoSansDevanagari-Bold.ttf", 0, SIZE),
    "bn": (NOTO + "NotoSansBengali-Bold.ttf", 0, SIZE),
    "th": (NOTO + "NotoSansThai-Bold.ttf", 0, SIZE),
    "ja": (CJK, 0, CJK_SIZE),
    "ko": (CJK, 1, CJK_SIZE),
    "zh": (CJK, 2, CJK_SIZE),
}

# Room in logical pixels at scale 1 for each message (where it is drawn).
ROOM = {n: 968 for n in range(33)}
ROOM.update({4: 940, 5: 940, 6: 940, 7: 940, 10: 960, 11: 360, 13: 700, 14: 116,
             15: 170, 16: 134, 17: 134, 18: 134, 19: 134, 20: 134, 21: 240, 22: 120,
             27: 820, 28: 290, 29: 280, 31: 170, 32: 690})
# Message 2 is drawn at 1.35 and may be at most the title's width + 60 (at most 800).
ROOM[2] = 800
SCALE = {2: 1.35, 9: 17 / 9, 23: 17 / 9, 30: 17 / 9}
LARGE = (9, 23, 30)
NOT_DRAWN = (0,)          # the title is drawn as a picture, never from the atlas
MIN_SHRINK = 0.8

# Widest likely arguments per message.
ARGUMENTS = {11: ["100", "100"], 21: ["150", "150"], 24: ["12:34"], 27: ["5"],
             28: ["150"]}

_fonts = {}


def font_get(path, index, size):
    key = (path, index, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size, index=index,
                                         layout_engine=ImageFont.Layout.RAQM)
    return _fonts[key]


def glyph_picture(font, ch):
    image = Image.new("L", (160, 160))
    ImageDraw.Draw(image).text((40, 40), ch, font=font, fill=255)
    return image.tobytes()


def font_covers(font, ch, _cache={}):
    """True when the font has a glyph of its own for ch (not the missing-glyph box)."""
    key = (id(font), ch)
    if key not in _cache:
        missing = glyph_picture(font, "\uffff")  # a code point no font has
        _cache[key] = ch.isspace() or glyph_picture(font, ch) != missing
    return _cache[key]


def runs_split(text, main, fallback):
    """Cuts text into runs of one font each: the script's font where it has the glyph,
    DejaVu where only DejaVu has it. Marks, joiners and neutral characters (spaces, digits,
    punctuation) stay with the run they are in when its font has them, so shaping is not
    broken inside a word. (The Arabic, Hebrew and Thai fonts lack Latin letters, braces or
    the en dash; the lettering takes those from a Latin font too.)"""
    runs = []
    for ch in text:
        cat = unicodedata.category(ch)
        neutral = cat[0] in "MZPC" or ch.isdigit() or cat == "Cf"
        if neutral and runs and font_covers(runs[-1][0], ch):
            runs[-1][1].append(ch)
            continue
        font = main if font_covers(main, ch) else fallback
        if runs and runs[-1][0] is font:
            runs[-1][1].append(ch)
        else:
            runs.append((font, [ch]))
    return [(font, "".join(chars)) for font, chars in runs]


def text_width(text, code):
    """Logical width at scale 1 of text drawn in the normal style of language code."""
    fallback = font_get(DEJAVU, 0, SIZE)
    path, index, size = SCRIPT_FONT.get(code, (DEJAVU, 0, SIZE))
    main = font_get(path, index, size)
    total = 0.0
    for font, run in runs_split(text, main, fallback):
        total += font.getlength(run)
    return total / 2


def message_filled(code, n, text):
    args = ARGUMENTS.get(n, [])
    for i, arg in enumerate(args, 1):
        text = text.replace("{%d}" % i, arg)
    if n == 8:
        text = text.replace("{1}", OWN_NAME[code])
    return text


def main(argv):
    only = None
    flagged_only = "--flagged" in argv
    rest = [a for a in argv[1:] if a != "--flagged"]
    if "--lang" in rest:
        i = rest.index("--lang")
        only = rest[i + 1]
        del rest[i:i + 2]
    codes = [only] if only else CODES
    require_fonts("check_widths", [DEJAVU] + [SCRIPT_FONT[c][0] for c in codes if c in SCRIPT_FONT])
    faults = []
    entries = messages_read(messages_path([argv[0]] + rest), faults)
    for f in faults:
        print(f)

    wide = shrink = 0
    print(f"{'lang':6} {'msg':>3} {'width':>7} {'room':>5}  flag")
    for _, code, n, text in entries:
        if only and code != only:
            continue
        if code not in CODES:
            continue
        w = text_width(message_filled(code, n, text), code) * SCALE.get(n, 1.0)
        room = ROOM[n]
        if n in NOT_DRAWN:
            flag = "title"
        elif w <= room:
            flag = "ok"
        elif room / w >= MIN_SHRINK:
            flag = f"shrink {room / w:.2f}"
            shrink += 1
        else:
            flag = f"WIDE {room / w:.2f}"
            wide += 1
        if flagged_only and not flag.startswith(("shrink", "WIDE")):
            continue
        style = " (large)" if n in LARGE else " (x1.35)" if n == 2 else ""
        print(f"{code:6} {n:3} {w:7.0f} {room:5}  {flag}{style}")
    print(f"{shrink} messages shrink (to 0.8 or more), {wide} too wide")
    return 1 if wide else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
