#!/usr/bin/python3
"""lettering.py -- makes every lettered asset of the game from assets/text/messages.tsv.

    /usr/bin/python3 tools/lettering/lettering.py            # everything
    /usr/bin/python3 tools/lettering/lettering.py glyphs     # only the glyph font
    /usr/bin/python3 tools/lettering/lettering.py atlases [CODE...]   # text atlases + tables
    /usr/bin/python3 tools/lettering/lettering.py titles [CODE...]    # title images

Outputs (all deterministic: the same inputs give the same bytes):
  assets/images/glyphs_small.png, glyphs_large.png   the glyph font atlases
  src/text/glyph_tables.cpp                          glyph code points and metrics
  assets/text/atlas_<code>.png                       text atlas per language
  src/text/language_tables.cpp                       messages, run rectangles, run lists,
                                                     variant index of all 32 languages
  assets/text/title_<code>.png                       title image per language
and a report of every message's width against the room it has on screen.

Exit status 1 when a message shrinks below 0.8 of its size where it is drawn (TOO WIDE), when
a run's ink comes within 2 pixels of the run's edge (INK AT EDGE, TOO TALL), or when a button
label cannot be lettered to keep clear of the number above it and of its frame (CROWDED).

Needs Debian's python3-pil (with libraqm), python3-numpy, fonts-noto-core,
fonts-noto-extra, fonts-noto-cjk and fonts-dejavu-core.
"""

import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import emit  # noqa: E402
from font_files import require_fonts  # noqa: E402
from glyph_font import FONT as GLYPH_FONT, make_glyph_font  # noqa: E402


def path(*parts):
    return os.path.join(ROOT, *parts)


def log(text):
    print(text, flush=True)


def do_glyphs():
    codes, metrics = make_glyph_font(path("assets/images/glyphs_small.png"),
                                     path("assets/images/glyphs_large.png"), log)
    emit.glyph_source(path("src/text/glyph_tables.cpp"), codes, metrics)


def fonts_needed(what, codes, text_atlas, titles):
    """Every font file the asked-for outputs (languages `codes`, None for all) are drawn from."""
    asked = lambda code: not codes or code in codes
    paths = []
    if what in ("all", "glyphs"):
        paths.append(GLYPH_FONT)
    if what in ("all", "atlases"):
        for code, script in text_atlas.SCRIPTS.items():
            paths += [p for p, _ in script.fonts if asked(code)]
        paths += [p for p, _ in text_atlas.FALLBACK]
    if what in ("all", "titles"):
        for code, fonts in titles.SCRIPT_FONTS.items():
            paths += [p for p, _ in fonts if asked(code)]
        paths += [p for p, _ in titles.FALLBACK]
    return paths


def main(argv):
    what = argv[1] if len(argv) > 1 else "all"
    codes = argv[2:] or None
    if what not in ("all", "glyphs", "atlases", "titles"):
        print(__doc__)
        return 2
    import text_atlas
    import titles
    # before any worker starts: a font missing in a worker would stop the run with a traceback
    require_fonts("lettering", fonts_needed(what, codes, text_atlas, titles))
    status = 0
    # four worker processes; each language is made on its own, so the order of work does
    # not change a byte of the output
    with multiprocessing.Pool(4) as pool:
        if what in ("all", "glyphs"):
            do_glyphs()
        if what in ("all", "titles"):
            titles.make_all(ROOT, codes, log, pool)
        if what in ("all", "atlases"):
            _, low, faults = text_atlas.make_all(ROOT, codes, log, pool)
            status = 1 if low or faults else 0
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
