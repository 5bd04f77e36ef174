#!/usr/bin/python3
"""Writes dist/vok-mirdal.desktop, the menu entry of the installed game, with the game's
name (message 0) and what it is (message 4) in all its languages from
assets/text/messages.tsv.

    /usr/bin/python3 tools/desktop/make_desktop.py"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGUAGES = ("da sv nb fi is en de nl fr it es pt pt_BR pl cs hu ro el tr uk he ar fa ur hi bn "
             "th vi id ko ja zh").split()


def main():
    texts = {}
    with open(os.path.join(ROOT, "assets", "text", "messages.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                lang, number, text = line.split("\t", 2)
                texts[(lang, int(number))] = text
    lines = ["[Desktop Entry]", "Type=Application",
             "Name=" + texts[("en", 0)]]
    lines += ["Name[%s]=%s" % (lang, texts[(lang, 0)]) for lang in LANGUAGES if lang != "en"]
    lines.append("Comment=" + texts[("en", 4)])
    lines += ["Comment[%s]=%s" % (lang, texts[(lang, 4)]) for lang in LANGUAGES if lang != "en"]
    lines += ["Exec=vok-mirdal", "Icon=vok-mirdal", "Terminal=false",
              "Categories=Game;LogicGame;", "Keywords=jigsaw;puzzle;map;",
              "StartupWMClass=vok-mirdal"]
    for line in lines:
        if any(c in line for c in "\n\r"):
            raise SystemExit("a text holds a line break: " + line)
    out = os.path.join(ROOT, "dist", "vok-mirdal.desktop")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
