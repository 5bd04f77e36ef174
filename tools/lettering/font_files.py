"""font_files.py -- the font files the lettering is drawn from and the Debian package of each.

The tools check their fonts before drawing anything, so a machine that lacks one hears
which package to install instead of meeting a traceback halfway through a run.
"""

import os

NOTO = "/usr/share/fonts/truetype/noto/"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Every font file a lettering tool opens, with the Debian package that installs it. The
# Bold weights of Noto come with fonts-noto-core, the Black ones with fonts-noto-extra.
PACKAGES = {
    NOTO + "NotoSans-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSansHebrew-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSansArabic-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoNaskhArabic-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSansDevanagari-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSansBengali-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSansThai-Bold.ttf": "fonts-noto-core",
    NOTO + "NotoSans-Black.ttf": "fonts-noto-extra",
    NOTO + "NotoSansHebrew-Black.ttf": "fonts-noto-extra",
    NOTO + "NotoSansArabic-Black.ttf": "fonts-noto-extra",
    NOTO + "NotoSansDevanagari-Black.ttf": "fonts-noto-extra",
    NOTO + "NotoSansBengali-Black.ttf": "fonts-noto-extra",
    NOTO + "NotoSansThai-Black.ttf": "fonts-noto-extra",
    CJK: "fonts-noto-cjk",
    DEJAVU: "fonts-dejavu-core",
}


def missing_fonts(paths):
    """The paths among `paths` that are not installed, each once, in the order given."""
    out = []
    for p in paths:
        if p not in out and not os.path.isfile(p):
            out.append(p)
    return out


def require_fonts(tool, paths):
    """Stops the tool with exit status 1 and a message naming the missing font files and
    their packages when any of `paths` is not installed; returns quietly otherwise."""
    missing = missing_fonts(paths)
    if not missing:
        return
    packages = sorted(set(PACKAGES.get(p, "?") for p in missing))
    lines = ["%s: font not installed: %s (Debian package %s)" % (tool, p, PACKAGES.get(p, "unknown"))
             for p in missing]
    lines.append("install with: apt-get install " + " ".join(k for k in packages if k != "?"))
    raise SystemExit("\n".join(lines))
