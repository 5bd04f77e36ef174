#!/usr/bin/python3
"""check_messages.py -- checks assets/text/messages.tsv, the texts of all 32 languages.

Usage: /usr/bin/python3 tools/lettering/check_messages.py [path/to/messages.tsv]
Prints one line per fault and exits with status 1 when there is any, else prints
a one-line summary and exits with 0.

What is checked:
- every line is a comment, empty, or "code<TAB>number<TAB>text";
- languages come in the game's order, each with messages 0..32 exactly once, in order;
- no tabs, line breaks, control characters or stray spaces at the ends of a text;
- the placeholders {1}/{2} of every message are the set of the Danish text (any order),
  and no other brace appears;
- message 1 is the same slogan everywhere and message 3 is the language's own name;
- the key groups of messages 6 (four groups) and 7 (three groups) are parted by gaps of
  exactly three spaces, as in Danish, and have no other run of two or more spaces; no
  other message has a run of two or more spaces;
- the key names are present where they are explained: B K T R in 6, P F11 M in 7,
  L in 8, Enter in 9 and 27;
- where the English text has an en dash, so has every other language, except Japanese
  and Chinese, which part the sentence with their own full-width punctuation.
"""

import os
import re
import sys
import unicodedata

LANGUAGES = [
    ("da", "Dansk"), ("sv", "Svenska"), ("nb", "Norsk"), ("fi", "Suomi"),
    ("is", "Íslenska"), ("en", "English"), ("de", "Deutsch"), ("nl", "Nederlands"),
    ("fr", "Français"), ("it", "Italiano"), ("es", "Español"), ("pt", "Português"),
    ("pt_BR", "Português (Brasil)"), ("pl", "Polski"), ("cs", "Čeština"),
    ("hu", "Magyar"), ("ro", "Română"), ("el", "Ελληνικά"), ("tr", "Türkçe"),
    ("uk", "Українська"), ("he", "עברית"), ("ar", "العربية"), ("fa", "فارسی"),
    ("ur", "اردو"), ("hi", "हिन्दी"), ("bn", "বাংলা"), ("th", "ไทย"),
    ("vi", "Tiếng Việt"), ("id", "Bahasa Indonesia"), ("ko", "한국어"),
    ("ja", "日本語"), ("zh", "中文"),
]
CODES = [code for code, _ in LANGUAGES]
OWN_NAME = dict(LANGUAGES)
MESSAGE_COUNT = 33           # 0..32
SLOGAN = "Слава Україні!"

# Key names that must appear, as "KEY:" or "KEY" followed by a no-break space and ":"
# (French puts a no-break space before the colon).
KEYS = {6: ["B", "K", "T", "R"], 7: ["S", "P", "F11", "M"], 8: ["L"]}
KEY_GAPS = {6: 3, 7: 3}      # three-space gaps between the key groups
ENTER_MESSAGES = [9, 27]
# Japanese and Chinese part the two halves of these sentences with their own full-width
# comma or full stop: an en dash inside a CJK sentence reads as a foreign mark (and next to
# 一 as a double dash).
OWN_SENTENCE_BREAK = ("ja", "zh")

# Danish and English are given; the others are ours and are only checked for form.
GIVEN = {
    "en": {
        2: "inspired by the Kingdom of Varnheim",
        4: "Do jigsaw puzzles with sights from all over the Kingdom of Varnheim!",
        5: "Click a place on the map and drag the pieces into place with the mouse – they click together when they fit.",
        6: "B: show the picture   K: edges only   T: hint   R: shuffle the pieces",
        7: "S: spread out   P: pause   F11: full screen   M: music",
        8: "L: language – {1}",
        9: "Click or press Enter to begin",
        11: "{1} of {2} places done",
        12: "Click a place on the map to do a jigsaw puzzle",
        13: "How many pieces should the puzzle have?",
        14: "pieces", 15: "Cancel", 16: "Map", 17: "Picture", 18: "Edges", 19: "Hint",
        20: "Shuffle",
        21: "{1} of {2} pieces in place",
        22: "TIME",
        23: "Puzzle complete!",
        24: "Time: {1}",
        25: "New best time!",
        26: "Click to go back to the map",
        27: "You made the list at no. {1}! Type your name and press Enter:",
        28: "Best times – {1} pieces",
        29: "No times yet – be the first!",
        30: "Paused",
    },
    "da": {
        0: "Voks puslespil fra Varnheim",
        2: "med inspiration fra Kongeriget Varnheim",
        4: "Læg puslespil med motiver fra hele Kongeriget Varnheim!",
        5: "Klik på et sted på kortet, og træk brikkerne på plads med musen – de klikker fast, når de passer.",
        6: "B: vis billedet   K: kun kanter   T: tip   R: bland brikkerne",
        7: "S: spred brikkerne ud   P: pause   F11: fuld skærm   M: musik",
        8: "L: sprog – {1}",
        9: "Klik eller tryk Enter for at begynde",
        11: "{1} af {2} steder puslet",
        12: "Klik på et sted på kortet for at lægge et puslespil",
        13: "Hvor mange brikker skal puslespillet have?",
        14: "brikker", 15: "Fortryd", 16: "Kortet", 17: "Billedet", 18: "Kanterne",
        19: "Tip", 20: "Bland",
        21: "{1} af {2} brikker på plads",
        22: "TID",
        23: "Puslespillet er lagt!",
        24: "Tid: {1}",
        25: "Ny bedste tid!",
        26: "Klik for at gå tilbage til kortet",
        27: "Du kom på listen som nr. {1}! Skriv dit navn, og tryk Enter:",
        28: "Bedste tider – {1} brikker",
        29: "Ingen tider endnu – bliv den første!",
        30: "Pause",
    },
}
GIVEN["en"][0] = "Vok's Varnheim Puzzles"


def messages_path(argv):
    if len(argv) > 1:
        return argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", "assets", "text", "messages.tsv")


def messages_read(path, faults):
    """Returns the entries as a list of (line number, code, number, text)."""
    entries = []
    with open(path, "rb") as f:
        raw = f.read()
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        faults.append(f"{path}: not UTF-8 ({e})")
        return entries
    if content.startswith("\ufeff"):
        faults.append(f"{path}: starts with a byte order mark")
    if "\r" in content:
        faults.append(f"{path}: has carriage returns")
    for number, line in enumerate(content.split("\n"), 1):
        if line == "" or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3:
            faults.append(f"line {number}: {len(fields)} fields instead of 3: {line!r}")
            continue
        code, msg, text = fields
        if not re.fullmatch(r"[0-9]|[12][0-9]|3[0-2]", msg):
            faults.append(f"line {number}: bad message number {msg!r}")
            continue
        entries.append((number, code, int(msg), text))
    return entries


def placeholders(text):
    return sorted(re.findall(r"\{[12]\}", text))


def text_check(line, code, n, text, faults):
    where = f"line {line} ({code} {n})"
    if text == "":
        faults.append(f"{where}: empty text")
        return
    if text != text.strip(" \u00a0"):
        faults.append(f"{where}: space at the start or end")
    for ch in text:
        cat = unicodedata.category(ch)
        # Cc: control characters (tab, line breaks); ZWNJ (Cf) is needed in Persian.
        if cat == "Cc" or ch in "\u2028\u2029\ufffd":
            faults.append(f"{where}: forbidden character U+{ord(ch):04X}")
    if unicodedata.normalize("NFC", text) != text:
        faults.append(f"{where}: not in NFC form")
    braces = re.sub(r"\{[12]\}", "", text)
    if "{" in braces or "}" in braces:
        faults.append(f"{where}: stray brace or unknown placeholder")
    gaps = re.findall(r" {2,}", text)
    if n in KEY_GAPS:
        if gaps != ["   "] * KEY_GAPS[n]:
            faults.append(f"{where}: needs {KEY_GAPS[n]} gaps of three spaces, has {[len(g) for g in gaps]}")
    elif gaps:
        faults.append(f"{where}: run of {len(gaps[0])} spaces")
    for key in KEYS.get(n, []):
        if not re.search(r"(^|   )" + re.escape(key) + r"\u00a0?:", text):
            faults.append(f"{where}: key {key} missing (as '{key}:' at the start of a group)")
    if n in ENTER_MESSAGES and "Enter" not in text:
        faults.append(f"{where}: key name Enter missing")
    if n == 1 and text != SLOGAN:
        faults.append(f"{where}: must be exactly {SLOGAN!r}")
    if n == 3 and text != OWN_NAME.get(code):
        faults.append(f"{where}: must be the language's own name {OWN_NAME.get(code)!r}")
    if "–" in GIVEN["en"].get(n, "") and "–" not in text and code not in OWN_SENTENCE_BREAK:
        faults.append(f"{where}: the English text has an en dash, this one has none")
    if "-" in text and re.search(r" - ", text):
        faults.append(f"{where}: hyphen used as a dash; use the en dash")


def main(argv):
    path = messages_path(argv)
    faults = []
    entries = messages_read(path, faults)

    table = {}
    order = []
    for line, code, n, text in entries:
        if code not in CODES:
            faults.append(f"line {line}: unknown language code {code!r}")
            continue
        if (code, n) in table:
            faults.append(f"line {line}: {code} {n} appears twice")
            continue
        table[(code, n)] = text
        order.append((code, n))
        text_check(line, code, n, text, faults)

    expected = [(code, n) for code in CODES for n in range(MESSAGE_COUNT)]
    missing = [k for k in expected if k not in table]
    for code, n in missing:
        faults.append(f"{code} {n}: missing")
    if not missing and order != expected:
        first = next(i for i, (a, b) in enumerate(zip(order, expected)) if a != b)
        faults.append(f"order: entry {first} is {order[first]}, expected {expected[first]}")

    for code, given in GIVEN.items():
        for n, text in given.items():
            if (code, n) in table and table[(code, n)] != text:
                faults.append(f"{code} {n}: differs from the given text {text!r}")

    for code in CODES:
        for n in range(MESSAGE_COUNT):
            if (code, n) in table and ("da", n) in table:
                mine, ref = placeholders(table[(code, n)]), placeholders(table[("da", n)])
                if mine != ref:
                    faults.append(f"{code} {n}: placeholders {mine} but Danish has {ref}")

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults")
        return 1
    print(f"messages.tsv: {len(CODES)} languages x {MESSAGE_COUNT} messages, all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
