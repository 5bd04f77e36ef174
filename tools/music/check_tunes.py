#!/usr/bin/python3
"""check_tunes.py -- reads the note texts of the game's tunes and checks their harmony.

    /usr/bin/python3 tools/music/check_tunes.py              # every tune, bar by bar
    /usr/bin/python3 tools/music/check_tunes.py --only 2     # one tune
    /usr/bin/python3 tools/music/check_tunes.py --quiet      # the findings only

Reads src/sound/music.cpp, decodes each voice of tunes 0 to 2 per bar and lists, on every
eighth, the note each voice sounds and the chord that accompaniment and bass spell there.
The tune loops, so the last bar is checked into the first. It flags:
  - faults (the exit status is 1 when there is one): a voice whose units differ from the
    loop length, a note outside its voice's range or a note value the voice may not use,
    two voices a semitone (or a semitone and octaves) apart, the melody below the
    accompaniment, a melody note outside the chord that is no passing tone, neighbour,
    appoggiatura, suspension, escape tone or anticipation, a melody note held into a
    chord it does not belong to, a chord's seventh in the bass
    that does not step down, the key's leading tone leaping more than a third, one pitch
    struck three times running, an eighth where accompaniment and bass are both silent;
  - notes: parallel fifths or octaves between melody and bass, melody bars that come back
    unchanged, the bass below a2 (thin on small speakers).
Tunes 3 (tune 0 slower) and 4 (the jingle) are checked for their loop lengths only. Runs
in well under a second.
"""
import argparse
import os
import re
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'sound', 'music.cpp')

# What the note texts do not say: meter, key and loop of each tune.
TUNES = {
    0: dict(beats=3, key='e', loop=120),
    1: dict(beats=3, key='d', loop=180),
    2: dict(beats=4, key='a', loop=128),
    3: dict(beats=3, key='e', loop=120),
    4: dict(beats=4, key='c', loop=80),
}
HARMONY_CHECKED = (0, 1, 2)
VOICES = ('melody', 'accomp', 'bass')
RANGES = {'melody': ('f#4', 'e6'), 'accomp': ('d4', 'b5'), 'bass': ('d2', 'f#3')}
VALUES = {'melody': {2, 4, 8, 12}, 'accomp': {2}, 'bass': {4}}
BASS_FLOOR = 'a2'
NAMES = ['c', 'c#', 'd', 'd#', 'e', 'f', 'f#', 'g', 'g#', 'a', 'a#', 'b']
SEMITONES = dict(c=0, d=2, e=4, f=5, g=7, a=9, b=11)
CHORD_SHAPES = [  # quality, intervals above the root; earlier shapes are preferred
    ('', (0, 4, 7)), ('m', (0, 3, 7)), ('dim', (0, 3, 6)), ('7', (0, 4, 7, 10)),
    ('m7', (0, 3, 7, 10)), ('maj7', (0, 4, 7, 11)), ('m7b5', (0, 3, 6, 10)),
    ('sus4', (0, 5, 7)), ('add9', (0, 2, 4, 7)),
]


def midi(name):
    """MIDI number of a note name such as 'g#5' or 'bb3' (c4 = 60)."""
    m = re.fullmatch(r'([a-g])(#|b(?=\d))?(\d+)', name.lower())
    s = SEMITONES[m.group(1)] + {'#': 1, 'b': -1, None: 0}[m.group(2)]
    return s + 12 * (int(m.group(3)) + 1)


def note_name(n):
    return '.' if n is None else NAMES[n % 12] + str(n // 12 - 1)


def read_texts(path):
    """The string constants of music.cpp and the voice names of each tune."""
    src = open(path).read()
    texts = {name: ''.join(re.findall(r'"([^"]*)"', body))
             for name, body in re.findall(r'static const char (\w+)\[\] =\s*((?:"[^"]*"\s*)+);', src)}
    table = src[src.index('const Tune TUNES'):]
    table = table[:table.index('};')]
    rows = re.split(r'\n\s*\{(?=\d+, \d,)', table)[1:]
    tunes = {}
    for number, row in enumerate(rows):
        bpm, count = (int(x) for x in re.match(r'(\d+), (\d)', row).groups())
        names = re.findall(r'\b(TUNE\w+)\b', row)
        tunes[number] = dict(bpm=bpm, voices=[texts[n] for n in names[:count]])
    return tunes


def decode(text, drums=False):
    """A voice's notes as (start unit, units, MIDI number or None for a rest or drum hit)."""
    notes, at = [], 0
    for token in text.split():
        name, _, units = token.partition('/')
        units = int(units) if units else 1
        notes.append((at, units, None if name[0] == 'r' or drums else midi(name)))
        at += units
    return notes, at


def sounding(notes, unit):
    """The note (index into notes) that sounds at `unit`, or None."""
    for i, (start, units, pitch) in enumerate(notes):
        if start <= unit < start + units:
            return i
    return None


def chord_of(pitches, bass):
    """(root pitch class, quality) of the first shape holding every pitch, the bass's root first."""
    pcs = {p % 12 for p in pitches}
    roots = ([bass % 12] if bass is not None else []) + list(range(12))
    for quality, shape in CHORD_SHAPES:
        for root in roots:
            if pcs <= {(root + i) % 12 for i in shape}:
                return root, quality
    return None


def chord_label(chord):
    return '?' if chord is None else NAMES[chord[0]].upper() + chord[1]


def chord_tones(chord):
    shape = dict(CHORD_SHAPES)[chord[1]]
    return {(chord[0] + i) % 12 for i in shape}


def chords_per_beat(tune, voices, bars):
    """The chord under every beat: the whole bar if one chord holds all its accompaniment and
    bass notes, else two beats and one (3/4) or each half (4/4), else each beat."""
    beats, chords = tune['beats'], []
    halves = [[(0, 2), (2, 3)], [(0, 1), (1, 3)]] if beats == 3 else [[(0, 2), (2, 4)]]
    splits = [[(0, beats)]] + halves + [[(b, b + 1) for b in range(beats)]]
    for bar in range(bars):
        for split in splits:
            found = [span_chord(voices, bar * beats * 4 + a * 4, bar * beats * 4 + b * 4) for a, b in split]
            if all(c is not None for c in found) or split is splits[-1]:
                for (a, b), c in zip(split, found):
                    chords += [c] * (b - a)
                break
    return chords


def span_chord(voices, start, end):
    pitches, bass = [], None
    for role in ('accomp', 'bass'):
        notes = voices[role]
        for unit in range(start, end, 2):
            i = sounding(notes, unit)
            if i is not None and notes[i][2] is not None:
                pitches.append(notes[i][2])
                if role == 'bass' and bass is None:
                    bass = notes[i][2]
    return chord_of(pitches, bass) if pitches else None


def melody_role(notes, i, chord, next_chord):
    """How melody note i stands to its chord: None for a chord tone, else the kind of
    non-chord tone, or 'unprepared'."""
    pitch = notes[i][2]
    if chord is None or pitch % 12 in chord_tones(chord):
        return None
    prev, nxt = notes[i - 1][2], notes[(i + 1) % len(notes)][2]
    d1 = None if prev is None else pitch - prev
    d2 = None if nxt is None else nxt - pitch
    step = lambda d: d is not None and 1 <= abs(d) <= 2  # noqa: E731
    if step(d1) and step(d2):
        return 'passing' if (d1 > 0) == (d2 > 0) else 'neighbour'
    if d1 is not None and abs(d1) > 2 and step(d2) and (d1 > 0) != (d2 > 0):
        return 'appoggiatura'
    if d1 == 0 and step(d2) and d2 < 0:
        return 'suspension'
    if step(d1) and d2 is not None and abs(d2) > 2 and (d1 > 0) != (d2 > 0):
        return 'escape'
    if d2 == 0 and next_chord is not None and nxt % 12 in chord_tones(next_chord):
        return 'anticipation'
    return 'unprepared'


class Findings:
    def __init__(self, number):
        self.number, self.faults, self.notes = number, [], []

    def fault(self, where, text):
        self.faults.append(f'tune {self.number} {where}: {text}')

    def note(self, where, text):
        self.notes.append(f'tune {self.number} {where}: {text}')


def where(tune, unit):
    """'bar B beat X' of a unit, beats counted from 1, halves as .5."""
    per_bar = tune['beats'] * 4
    beat = (unit % per_bar) / 4 + 1
    return f'bar {unit // per_bar + 1} beat {beat:g}'


def check_voices(tune, voices, totals, found):
    for role, notes in voices.items():
        if totals[role] != tune['loop']:
            found.fault(role, f'{totals[role]} units, the loop is {tune["loop"]}')
        low, high = (midi(n) for n in RANGES[role])
        for start, units, pitch in notes:
            if units not in VALUES[role]:
                found.fault(where(tune, start), f'{role} note of {units} units')
            if pitch is not None and not low <= pitch <= high:
                found.fault(where(tune, start), f'{role} {note_name(pitch)} outside {RANGES[role]}')
    pitches = [p for _, _, p in voices['bass'] if p is not None]
    if pitches and min(pitches) < midi(BASS_FLOOR):
        found.note('bass', f'lowest note {note_name(min(pitches))}, below {BASS_FLOOR}')


def check_eighths(tune, voices, found):
    """Clashes, crossings and holes on every eighth."""
    for unit in range(0, tune['loop'], 2):
        sound = {}
        for role, notes in voices.items():
            i = sounding(notes, unit)
            sound[role] = None if i is None else notes[i][2]
        for a, b in (('melody', 'accomp'), ('melody', 'bass'), ('accomp', 'bass')):
            if sound[a] is not None and sound[b] is not None and (sound[a] - sound[b]) % 12 in (1, 11):
                found.fault(where(tune, unit), f'{a} {note_name(sound[a])} against {b} {note_name(sound[b])}')
        if sound['melody'] is not None and sound['accomp'] is not None and sound['melody'] < sound['accomp']:
            found.fault(where(tune, unit), f'melody {note_name(sound["melody"])} under the accompaniment\'s '
                        f'{note_name(sound["accomp"])}')
        if sound['accomp'] is None and sound['bass'] is None:
            found.fault(where(tune, unit), 'accompaniment and bass both silent')


def check_melody(tune, notes, chords, key, found):
    per_beat = 4
    count = len(chords)
    leading = (SEMITONES[key] + 11) % 12
    for i, (start, units, pitch) in enumerate(notes):
        if pitch is None:
            continue
        chord = chords[start // per_beat]
        next_chord = chords[((start + units) // per_beat) % count]
        role = melody_role(notes, i, chord, next_chord)
        if role == 'unprepared':
            found.fault(where(tune, start), f'melody {note_name(pitch)} outside {chord_label(chord)}, '
                        'neither passing, neighbour, appoggiatura, suspension, escape nor anticipation')
        for beat in range(start // per_beat + 1, (start + units + per_beat - 1) // per_beat):
            held = chords[beat % count]
            if held != chord and held is not None and pitch % 12 not in chord_tones(held):
                found.fault(where(tune, beat * per_beat), f'melody {note_name(pitch)} held into {chord_label(held)}')
        nxt = notes[(i + 1) % len(notes)][2]
        if pitch % 12 == leading and nxt is not None and abs(nxt - pitch) > 4:
            found.fault(where(tune, start), f'leading tone {note_name(pitch)} leaps to {note_name(nxt)}')
        if i >= 2 and notes[i - 1][2] == pitch and notes[i - 2][2] == pitch:
            found.fault(where(tune, start), f'{note_name(pitch)} struck three times running')


def check_bass(tune, notes, chords, found):
    for i, (start, units, pitch) in enumerate(notes):
        chord = chords[start // 4]
        if pitch is None or chord is None or chord[1] not in ('7', 'm7', 'maj7', 'm7b5'):
            continue
        seventh = (chord[0] + dict(CHORD_SHAPES)[chord[1]][3]) % 12
        nxt = notes[(i + 1) % len(notes)][2]
        if pitch % 12 == seventh and (nxt is None or not 1 <= pitch - nxt <= 2):
            found.fault(where(tune, start), f'bass {note_name(pitch)}, the seventh of {chord_label(chord)}, '
                        f'goes to {note_name(nxt)} instead of a step down')


def check_outer_voices(tune, voices, found):
    """Parallel fifths and octaves between melody and bass, at the bass's notes."""
    melody, bass = voices['melody'], voices['bass']
    pairs = []
    for start, _, pitch in bass:
        i = sounding(melody, start)
        pairs.append((start, None if i is None else melody[i][2], pitch))
    for (s0, m0, b0), (s1, m1, b1) in zip(pairs, pairs[1:] + pairs[:1]):
        if None in (m0, b0, m1, b1) or m0 == m1 or b0 == b1:
            continue
        for size, name in ((7, 'fifths'), (0, 'octaves')):
            if (m0 - b0) % 12 == size and (m1 - b1) % 12 == size and (m1 > m0) == (b1 > b0):
                found.note(where(tune, s1), f'parallel {name} {note_name(m0)}/{note_name(b0)} to '
                           f'{note_name(m1)}/{note_name(b1)}')


def check_repeats(tune, notes, found):
    per_bar = tune['beats'] * 4
    bars = tune['loop'] // per_bar
    content = []
    for bar in range(bars):
        content.append(tuple((s - bar * per_bar, u, p) for s, u, p in notes
                             if bar * per_bar <= s < (bar + 1) * per_bar))
    for b in range(bars):
        for a in range(b):
            if content[a] and content[a] == content[b] and any(p is not None for _, _, p in content[a]):
                found.note(f'bar {b + 1}', f'melody repeats bar {a + 1} unchanged')
                break


def listing(tune, voices, chords):
    """Every eighth: the voices' notes (a dash where a note goes on) and the chord."""
    lines, per_bar = [], tune['beats'] * 4
    for unit in range(0, tune['loop'], 2):
        if unit % per_bar == 0:
            lines.append(f'  bar {unit // per_bar + 1}')
        cells = []
        for role in VOICES:
            notes = voices[role]
            i = sounding(notes, unit)
            if i is None:
                cells.append('')
                continue
            start, _, pitch = notes[i]
            cells.append(('  -' if start != unit else '') + (note_name(pitch) if start == unit else ''))
        beat = (unit % per_bar) / 4 + 1
        lines.append(f'    {beat:<4g} {cells[0]:<6} {cells[1]:<6} {cells[2]:<6} {chord_label(chords[unit // 4])}')
    return lines


def check_tune(number, tune, verbose):
    found = Findings(number)
    voices, totals = {}, {}
    for role, text in zip(VOICES + ('drums',), tune['voices']):
        voices[role], totals[role] = decode(text, role == 'drums')
    if number not in HARMONY_CHECKED:
        for role, total in totals.items():
            if total != tune['loop']:
                found.fault(role, f'{total} units, the loop is {tune["loop"]}')
        return found, []
    voices.pop('drums', None)
    bars = tune['loop'] // (tune['beats'] * 4)
    chords = chords_per_beat(tune, voices, bars)
    check_voices(tune, voices, totals, found)
    check_eighths(tune, voices, found)
    check_melody(tune, voices['melody'], chords, tune['key'], found)
    check_bass(tune, voices['bass'], chords, found)
    check_outer_voices(tune, voices, found)
    check_repeats(tune, voices['melody'], found)
    per_bar = [' '.join(dict.fromkeys(chord_label(c) for c in chords[b * tune['beats']:(b + 1) * tune['beats']]))
               for b in range(bars)]
    melody = [p for _, _, p in voices['melody'] if p is not None]
    seam = (f'  seam: {per_bar[-1]} into {per_bar[0]}, melody {note_name(melody[-1])} to '
            f'{note_name(melody[0])}')
    seconds = tune['loop'] * 15 / tune['bpm']
    head = [f'tune {number}: {tune["key"].upper()}, {tune["beats"]}/4, {tune["bpm"]} beats a minute, '
            f'{bars} bars, {seconds:.1f} s a loop', '  chords: ' + ' | '.join(per_bar), seam]
    return found, head + (listing(tune, voices, chords) if verbose else [])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--only', type=int, help='check one tune')
    parser.add_argument('--quiet', action='store_true', help='print the findings only')
    args = parser.parse_args()
    tunes = read_texts(SOURCE)
    faults = notes = 0
    for number, info in TUNES.items():
        if args.only is not None and number != args.only:
            continue
        found, lines = check_tune(number, dict(info, **tunes[number]), not args.quiet)
        for line in lines if not args.quiet else lines[:3]:
            print(line)
        for line in found.faults:
            print('FAULT', line)
        for line in found.notes:
            print('note ', line)
        faults += len(found.faults)
        notes += len(found.notes)
    print(f'{faults} faults, {notes} notes')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
