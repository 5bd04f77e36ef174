// music.cpp -- the game's tunes and sound effects, and the calls that start them

#include "sound/music.h"

#include "sound/sound_local.h"

// ---------------------------------------------------------------- tunes
//
// One unit is a quarter of a beat: /2 is an eighth note, /4 a quarter, /12 a dotted half.
// Every voice of a tune adds up to the same number of units, so the voices loop together.
// The melody stays above the broken chords, the bass keeps to a2 .. f#3 where small
// speakers still carry its tones, and the last bar of each tune leads into its first.
// tools/music/check_tunes.py lists every eighth of tunes 0 to 2 and checks the harmony.

// Tune 0 (title and map, and slower as tune 3): E major, 3/4, ten bars (120 units). The
// map starts it afresh after every puzzle, so its phrases differ: a held note falling
// and an arpeggio rising, twice, to a half close on B; an answer that falls from c#6 and
// closes on E; then two bars where the melody rests and the broken chords rise into its
// place, until a pickup on B7 leads back to the start.
// E C#m F#m B | A G#m F#m7 B7 E | C#m A B7
static const char TUNE0_MELODY[] =
    "b5/8 a5/2 g#5/2  e5/4 g#5/4 c#6/4  a5/8 g#5/2 f#5/2  d#5/4 f#5/4 b5/4  "
    "c#6/4 b5/2 a5/2 e5/4  f#5/2 g#5/2 b5/8  a5/2 g#5/2 f#5/4 a5/4  g#5/4 e5/8  "
    "r/12  r/8 d#5/2 f#5/2";
static const char TUNE0_CHORDS[] =
    "e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2  e4/2 g#4/2 c#5/2 e5/2 c#5/2 g#4/2  "
    "f#4/2 a4/2 c#5/2 f#5/2 c#5/2 a4/2  f#4/2 b4/2 d#5/2 f#5/2 d#5/2 b4/2  "
    "e4/2 a4/2 c#5/2 a4/2 c#5/2 a4/2  d#4/2 g#4/2 b4/2 g#4/2 b4/2 g#4/2  "
    "a4/2 c#5/2 e4/2 c#5/2 b4/2 a4/2  e4/2 b4/2 g#4/2 b4/2 e4/2 b4/2  "
    "g#4/2 c#5/2 e5/2 g#5/2 e5/2 c#5/2  a4/2 c#5/2 e5/2 c#5/2 f#4/2 a4/2";
static const char TUNE0_BASS[] =
    "e3/4 b2/4 b2/4  c#3/4 e3/4 e3/4  f#3/4 c#3/4 c#3/4  b2/4 d#3/4 b2/4  "
    "a2/4 e3/4 c#3/4  b2/4 d#3/4 b2/4  f#3/4 e3/4 d#3/4  e3/4 b2/4 e3/4  "
    "c#3/4 e3/4 c#3/4  a2/4 c#3/4 b2/4";

// Tune 1 (puzzle): D major, 3/4, fifteen bars (180 units). A four-bar phrase that runs
// up to e6 and halts on A, its answer falling from d6 to a close on D, a third phrase
// through B minor up to e6 again, a two-bar close, and a last bar where the melody rests
// and the broken chords carry the dominant back to the start.
// D G Em A | D Bm Em7 A7 D | Bm G F#m Em7 | A7 D A7
static const char TUNE1_MELODY[] =
    "a5/4 f#5/2 e5/2 d5/2 f#5/2  g5/4 b5/2 a5/2 g5/4  e5/2 f#5/2 g5/2 b5/2 e6/4  d6/4 c#6/8  "
    "d6/4 a5/2 f#5/2 d5/4  f#5/2 e5/2 d5/2 e5/2 f#5/4  g5/4 b5/4 a5/2 g5/2  f#5/4 d5/8  "
    "b5/4 a5/2 b5/2 d6/4  e6/4 d6/2 b5/2 g5/4  a5/4 c#6/2 b5/2 a5/4  b5/4 g5/2 e5/2 d5/4  "
    "e5/4 a5/2 g5/2 e5/2 c#5/2  d5/12  r/12";
static const char TUNE1_CHORDS[] =
    "d4/2 f#4/2 a4/2 d5/2 a4/2 f#4/2  d4/2 g4/2 b4/2 d5/2 b4/2 g4/2  "
    "e4/2 b4/2 g4/2 b4/2 e5/2 b4/2  e4/2 a4/2 c#5/2 e5/2 c#5/2 a4/2  "
    "d4/2 a4/2 f#4/2 a4/2 f#4/2 a4/2  d4/2 b4/2 f#4/2 b4/2 f#4/2 b4/2  "
    "e4/2 b4/2 g4/2 d5/2 a4/2 g4/2  d4/2 a4/2 f#4/2 a4/2 d4/2 a4/2  "
    "f#4/2 b4/2 d5/2 b4/2 f#4/2 b4/2  g4/2 d5/2 g4/2 b4/2 d5/2 b4/2  "
    "f#4/2 c#5/2 a4/2 c#5/2 f#4/2 a4/2  e4/2 b4/2 g4/2 b4/2 d5/2 b4/2  "
    "e4/2 a4/2 c#5/2 g4/2 a4/2 e4/2  d4/2 f#4/2 a4/2 d5/2 a4/2 f#4/2  "
    "a4/2 c#5/2 e5/2 g5/2 e5/2 c#5/2";
static const char TUNE1_BASS[] =
    "d3/4 a2/4 a2/4  b2/4 d3/4 d3/4  e3/4 b2/4 b2/4  a2/4 e3/4 e3/4  "
    "d3/4 f#3/4 d3/4  b2/4 f#3/4 d3/4  e3/4 d3/4 c#3/4  d3/4 a2/4 d3/4  "
    "b2/4 f#3/4 d3/4  b2/4 d3/4 b2/4  f#3/4 a2/4 c#3/4  e3/4 b2/4 d3/4  "
    "c#3/4 e3/4 a2/4  d3/4 f#3/4 a2/4  a2/4 c#3/4 e3/4";

// Tune 2 (puzzle): A major, 4/4, eight bars (128 units), the quickest tune, with chords
// that change every half bar. A syncopated motif leaping a fourth and pushing across the
// fourth beat, answered in F#m; a second phrase that rises over Bm7 to its peak on E7
// (e6), a bar where the melody rests but for its pickup, and a close on A that turns to
// E for the loop. Every voice plays from the first beat, so nothing drops out at the seam.
// A D E F#m D E7 | Bm7 E7 D A E
static const char TUNE2_MELODY[] =
    "a5/2 e5/2 a5/4 b5/2 c#6/4 b5/2  a5/2 f#5/2 d5/4 e5/2 g#5/2 b5/4  "
    "c#6/4 a5/2 f#5/2 e5/2 f#5/2 a5/4  b5/2 a5/2 f#5/4 g#5/2 b5/2 d6/4  "
    "c#6/4 b5/2 a5/2 f#5/4 d6/4  e6/4 d6/2 b5/2 g#5/4 e5/4  "
    "r/12 f#5/4  e5/2 a5/2 c#6/4 b5/2 g#5/2 e5/4";
static const char TUNE2_CHORDS[] =
    "a4/2 e5/2 c#5/2 e5/2 a4/2 e5/2 c#5/2 e5/2  d4/2 a4/2 f#4/2 a4/2 e4/2 b4/2 g#4/2 b4/2  "
    "f#4/2 c#5/2 a4/2 c#5/2 f#4/2 c#5/2 a4/2 c#5/2  d4/2 a4/2 f#4/2 a4/2 e4/2 d5/2 g#4/2 b4/2  "
    "f#4/2 a4/2 b4/2 d5/2 f#4/2 a4/2 b4/2 d5/2  e4/2 g#4/2 b4/2 d5/2 e4/2 g#4/2 b4/2 d5/2  "
    "d4/2 f#4/2 a4/2 d5/2 f#5/2 d5/2 a4/2 f#4/2  e4/2 a4/2 c#5/2 a4/2 e4/2 g#4/2 b4/2 g#4/2";
static const char TUNE2_BASS[] =
    "a2/4 c#3/4 e3/4 c#3/4  d3/4 a2/4 e3/4 b2/4  f#3/4 c#3/4 a2/4 c#3/4  d3/4 a2/4 e3/4 e3/4  "
    "b2/4 f#3/4 d3/4 f#3/4  e3/4 b2/4 e3/4 b2/4  d3/4 a2/4 f#3/4 d3/4  c#3/4 a2/4 e3/4 b2/4";

// Tune 4: the short jingle of the sound test.
static const char TUNE4_MELODY[] = "c5/4 e5/4 g5/4 c6/4 g5/2 c6/2 e6/12 c6/4 g5/4 e5/4 c6/16 r/20";
static const char TUNE4_FIGURE[] =
    "c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 "
    "c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2 "
    "c4/2 e4/2 g4/2 c5/2 c4/2 e4/2 g4/2 c5/2";
static const char TUNE4_BASS[] =
    "c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4 c2/4 g2/4";
static const char TUNE4_DRUMS[] =
    "k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4 k/4 s/4";

#define MELODY(text) {WAVE_TRIANGLE, 0.5f, 0.55f, text}
#define CHORDS(text) {WAVE_PULSE, 0.125f, 0.05f, text}
#define BASS(text) {WAVE_TRIANGLE, 0.5f, 0.42f, text}
#define NO_VOICE {0, 0.0f, 0.0f, nullptr}

const Tune TUNES[TUNE_COUNT] = {
    {52, 3, {MELODY(TUNE0_MELODY), CHORDS(TUNE0_CHORDS), BASS(TUNE0_BASS), NO_VOICE}},
    {66, 3, {MELODY(TUNE1_MELODY), CHORDS(TUNE1_CHORDS), BASS(TUNE1_BASS), NO_VOICE}},
    {84, 3, {MELODY(TUNE2_MELODY), CHORDS(TUNE2_CHORDS), BASS(TUNE2_BASS), NO_VOICE}},
    {48, 3, {MELODY(TUNE0_MELODY), CHORDS(TUNE0_CHORDS), BASS(TUNE0_BASS), NO_VOICE}},
    {200, 4,
     {{WAVE_PULSE, 0.25f, 0.2f, TUNE4_MELODY}, {WAVE_PULSE, 0.125f, 0.06f, TUNE4_FIGURE},
      {WAVE_TRIANGLE, 0.5f, 0.42f, TUNE4_BASS}, {WAVE_NOISE, 0.0f, 0.2f, TUNE4_DRUMS}}},
};

// ---------------------------------------------------------------- effects

#define NOISE(from, to, ms, amp) {WAVE_NOISE, from, to, ms, amp, 0.0f}
#define TRI(hz, ms, amp) {WAVE_TRIANGLE, hz, hz, ms, amp, 0.5f}

const Effect EFFECTS[EFFECT_COUNT] = {
    {1, {NOISE(3000, 1500, 30, 0.1f)}},                                                   // piece picked up
    {1, {NOISE(1800, 900, 40, 0.1f)}},                                                    // dropped loose
    {3, {NOISE(4000, 2000, 20, 0.22f), TRI(1318, 50, 0.22f), TRI(1976, 90, 0.18f)}},      // laid in place
    {2, {NOISE(3500, 2500, 20, 0.18f), TRI(988, 60, 0.16f)}},                             // groups joined
    {3, {TRI(784, 70, 0.22f), TRI(1046, 70, 0.22f), TRI(1568, 140, 0.2f)}},               // hint, quarters
    {2, {NOISE(2500, 600, 160, 0.16f), NOISE(2000, 500, 160, 0.12f)}},                    // shuffled
    {1, {{WAVE_PULSE, 880, 1320, 60, 0.22f, 0.25f}}},                                     // click
    {1, {NOISE(900, 500, 25, 0.1f)}},                                                     // mascot footstep
    {4, {TRI(784, 110, 0.3f), TRI(988, 110, 0.3f), TRI(1175, 110, 0.3f), TRI(1568, 260, 0.3f)}},  // setting off
    {6,
     {TRI(1046, 100, 0.3f), TRI(1318, 100, 0.3f), TRI(1568, 100, 0.3f), TRI(2093, 160, 0.3f),
      TRI(1568, 100, 0.3f), TRI(2093, 400, 0.3f)}},  // puzzle complete
};

// ---------------------------------------------------------------- calls

// The current tune's notes go on sounding, fading out, while the voices fall silent or
// start another tune.
static void tune_fade_out()
{
    if (synth.current_tune < 0)
        return;
    int voice_count = TUNES[synth.current_tune].voice_count;
    for (int v = 0; v < MUSIC_VOICES; v++)
        synth.fading[v] = v < voice_count ? synth.voices[v].osc : Oscillator{};
    synth.fade_left = TUNE_FADE_SAMPLES;
}

void play_tune(int n)
{
    synth_lock();
    if ((unsigned)n >= (unsigned)TUNE_COUNT) {
        tune_fade_out();
        synth.current_tune = -1;  // the voices keep their state, no longer read
    } else if (n != synth.current_tune) {
        tune_fade_out();
        const Tune *tune = &TUNES[n];
        synth.current_tune = n;
        synth.sample_unit = 2880000.0 / tune->beats_per_minute * 0.25;
        for (int v = 0; v < MUSIC_VOICES; v++) {
            MusicVoice *voice = &synth.voices[v];
            *voice = MusicVoice{};
            const char *text = v < tune->voice_count ? tune->voices[v].notes : nullptr;
            voice->text = text ? text : "";
            voice->osc.noise_state = 12345u + (uint32_t)v;
        }
    }
    synth_unlock();
}

void play_effect(int n)
{
    if ((unsigned)n >= (unsigned)EFFECT_COUNT)
        return;
    synth_lock();
    int chosen = -1;
    for (int s = 0; s < EFFECT_SLOTS && chosen < 0; s++)
        if (!synth.slots[s].effect)
            chosen = s;
    if (chosen < 0) {
        chosen = 0;
        for (int s = 1; s < EFFECT_SLOTS; s++)
            if (synth.slots[s].samples_left < synth.slots[chosen].samples_left)
                chosen = s;
    }
    EffectSlot *slot = &synth.slots[chosen];
    slot->effect = &EFFECTS[n];
    slot->step = 0;
    effect_slot_load_step(slot);
    synth_unlock();
}

void set_volumes(int music_percent, int effects_percent)
{
    synth_lock();
    synth.music_volume = (float)music_percent / 100.0f;
    synth.effects_volume = (float)effects_percent / 100.0f;
    synth_unlock();
}
