#!/usr/bin/python3
"""Writes the installed game's desktop files into dist/: the menu entry
(org.varnheim.vokmirdal.desktop) and the AppStream metainfo
(org.varnheim.vokmirdal.metainfo.xml), with the game's name (message 0) and what it is
(message 4) in all its languages from assets/text/messages.tsv. Takes well under a second.

    /usr/bin/python3 tools/desktop/make_desktop.py [--out DIR]   (default dist/)"""

import argparse
import os
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
APP_ID = "org.varnheim.vokmirdal"
HOMEPAGE = "https://varnheim.org/vok-mirdal/"
LANGUAGES = ("da sv nb fi is en de nl fr it es pt pt_BR pl cs hu ro el tr uk he ar fa ur hi bn "
             "th vi id ko ja zh").split()

# -- what the metainfo says besides the message table -------------------------------------

DEVELOPER = "The Vok team"  # as the title screen's credit line names us
DESCRIPTION = [
    ("p", "A jigsaw-puzzle game for one player. From a map of the kingdom of Varnheim you "
          "pick one of 100 sights and a piece count, watch the mascot Vok walk there, and "
          "lay the jigsaw of that sight's photograph with the mouse."),
    ("li", "12, 24, 48, 96 or 150 pieces that lock together when they fit"),
    ("li", "Show the picture, only the edge pieces or a hint; shuffle the loose pieces, or spread "
           "them out around the board so that none lies on another"),
    ("li", "The best five times of every sight and piece count, with the players' names"),
    ("li", "A puzzle left unfinished is kept as it lies, and goes on where it was"),
    ("li", "Music and sound played by the game's own synthesizer"),
    ("li", "The interface in 32 languages"),
    ("p", "Everything the game shows and plays is in its one executable; it keeps only a few "
          "small text files in the player's home folder."),
]
SCREENSHOTS = [  # the README's pictures in docs/, all 1000 x 736
    ("title.png", "The title screen"),
    ("map.png", "The map of Varnheim with its 100 sights"),
    ("dialog.png", "Choosing a piece count, with the sight's best times"),
    ("dialog_kept.png", "A sight with two puzzles under way, each to go on where it was left"),
    ("puzzle.png", "A puzzle of 96 pieces in progress"),
]
RELEASES = [  # newest first: (version, date, what it brought)
    ("1.0", "2026-12-18", "The first release: 100 sights, five piece counts and 32 languages."),
]


def read_messages():
    texts = {}
    with open(os.path.join(ROOT, "assets", "text", "messages.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                lang, number, text = line.split("\t", 2)
                texts[(lang, int(number))] = text
    return texts


def desktop_entry(texts):
    lines = ["[Desktop Entry]", "Type=Application", "Name=" + texts[("en", 0)]]
    lines += ["Name[%s]=%s" % (lang, texts[(lang, 0)]) for lang in LANGUAGES if lang != "en"]
    lines.append("Comment=" + texts[("en", 4)])
    lines += ["Comment[%s]=%s" % (lang, texts[(lang, 4)]) for lang in LANGUAGES if lang != "en"]
    lines += ["Exec=vok-mirdal", "Icon=vok-mirdal", "Terminal=false",
              "Categories=Game;LogicGame;", "Keywords=jigsaw;puzzle;map;",
              "StartupWMClass=vok-mirdal"]
    for line in lines:
        if any(c in line for c in "\n\r"):
            raise SystemExit("a text holds a line break: " + line)
    return "\n".join(lines) + "\n"


def translated(tag, texts, number):
    """One line per language: the English text first, then every translation."""
    out = ["  <%s>%s</%s>" % (tag, escape(texts[("en", number)]), tag)]
    out += ['  <%s xml:lang="%s">%s</%s>' % (tag, lang, escape(texts[(lang, number)]), tag)
            for lang in LANGUAGES if lang != "en"]
    return out


def description():
    out, in_list = ["  <description>"], False
    for kind, text in DESCRIPTION:
        if kind == "li" and not in_list:
            out.append("    <ul>")
        elif kind != "li" and in_list:
            out.append("    </ul>")
        in_list = kind == "li"
        indent = "      " if in_list else "    "
        out.append("%s<%s>%s</%s>" % (indent, kind, escape(text), kind))
    if in_list:
        out.append("    </ul>")
    return out + ["  </description>"]


def metainfo(texts):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<component type="desktop-application">',
           "  <id>%s</id>" % APP_ID,
           "  <metadata_license>CC0-1.0</metadata_license>",
           "  <project_license>LicenseRef-proprietary</project_license>"]
    out += translated("name", texts, 0) + translated("summary", texts, 4)
    out += ["  <developer_name>%s</developer_name>" % escape(DEVELOPER)]
    out += description()
    out += ['  <launchable type="desktop-id">%s.desktop</launchable>' % APP_ID,
            '  <url type="homepage">%s</url>' % HOMEPAGE,
            "  <categories>", "    <category>Game</category>",
            "    <category>LogicGame</category>", "  </categories>",
            '  <content_rating type="oars-1.1"/>',
            "  <provides>", "    <binary>vok-mirdal</binary>", "  </provides>",
            "  <recommends>", "    <control>pointing</control>",
            "    <control>keyboard</control>", "  </recommends>",
            "  <screenshots>"]
    for i, (name, caption) in enumerate(SCREENSHOTS):
        out += ['    <screenshot%s>' % (' type="default"' if i == 0 else ""),
                "      <caption>%s</caption>" % escape(caption),
                '      <image type="source" width="1000" height="736">%sdocs/%s</image>'
                % (HOMEPAGE, name),
                "    </screenshot>"]
    out += ["  </screenshots>", "  <releases>"]
    for version, date, what in RELEASES:
        out += ['    <release version="%s" date="%s">' % (version, date),
                "      <description>", "        <p>%s</p>" % escape(what),
                "      </description>", "    </release>"]
    out += ["  </releases>", "  <languages>"]
    out += ["    <lang>%s</lang>" % lang for lang in LANGUAGES]
    out += ["  </languages>", "</component>"]
    return "\n".join(out) + "\n"


def write(out_dir, name, text):
    path = os.path.join(out_dir, name)
    os.makedirs(out_dir, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("%s: %d bytes" % (path, len(text.encode("utf-8"))))


def main():
    parser = argparse.ArgumentParser(description="Writes the menu entry and the metainfo.")
    parser.add_argument("--out", default=os.path.join(ROOT, "dist"), help="folder to write into")
    out_dir = parser.parse_args().out
    texts = read_messages()
    write(out_dir, APP_ID + ".desktop", desktop_entry(texts))
    write(out_dir, APP_ID + ".metainfo.xml", metainfo(texts))


if __name__ == "__main__":
    main()
