// test_sound.cpp -- synthesizer, mixer, tunes, effects and the sound-test mode
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sound/music.h"
#include "sound/sound_local.h"
#include "sound/synth.h"
#include "tests/test_support.h"

namespace {

struct SoundTest : ::testing::Test {
    void SetUp() override { synth = Synth{}; }
    void TearDown() override { synth = Synth{}; }
};

std::vector<int16_t> render(int count)
{
    std::vector<int16_t> out((size_t)count);
    audio_render(out.data(), count);
    return out;
}

const VoiceRecord TRIANGLE_VOICE = {WAVE_TRIANGLE, 0.5f, 0.55f, ""};
const VoiceRecord DRUM_VOICE = {WAVE_NOISE, 0.0f, 0.2f, ""};

}  // namespace

// ---------------------------------------------------------------- note texts

// Catches a misread token: flats, sharps, the "b" that is a note and not a flat, rests,
// skipped tokens, durations, vibrato, drum hits and the limits on odd numbers.
TEST_F(SoundTest, TokensReadAsNotesRestsAndHits)
{
    struct Case {
        const char *text;
        const VoiceRecord *voice;
        int active;          // oscillator sounding after the read
        double frequency;    // Hz (noise: start rate)
        int wait;            // samples, at 1000 samples per unit
        int length;          // oscillator length
        float vibrato;
        float amplitude;     // start amplitude
    } cases[] = {
        {"bb3", &TRIANGLE_VOICE, 1, 233.082, 1000, 1000, 0.0f, 0.55f},
        {"b3", &TRIANGLE_VOICE, 1, 246.942, 1000, 1000, 0.0f, 0.55f},
        {"c#6", &TRIANGLE_VOICE, 1, 1108.731, 1000, 1000, 0.0f, 0.55f},
        {"a4", &TRIANGLE_VOICE, 1, 440.0, 1000, 1000, 0.0f, 0.55f},
        {"c4", &TRIANGLE_VOICE, 1, 261.626, 1000, 1000, 0.0f, 0.55f},
        {"e2", &TRIANGLE_VOICE, 1, 82.407, 1000, 1000, 0.0f, 0.55f},
        {"G#5/2", &TRIANGLE_VOICE, 1, 830.609, 2000, 2000, 0.0f, 0.55f},
        {"e5/12", &TRIANGLE_VOICE, 1, 659.255, 12000, 12000, 0.12f, 0.55f},
        {"e5/5", &TRIANGLE_VOICE, 1, 659.255, 5000, 5000, 0.0f, 0.55f},
        {"x5 a4/3", &TRIANGLE_VOICE, 1, 440.0, 3000, 3000, 0.0f, 0.55f},
        {"R a4", &TRIANGLE_VOICE, 1, 440.0, 1000, 1000, 0.0f, 0.55f},
        {"c", &TRIANGLE_VOICE, 1, 16.352, 1000, 1000, 0.0f, 0.55f},
        {"c4/", &TRIANGLE_VOICE, 1, 261.626, 0, 0, 0.0f, 0.55f},
        {"c4/99999999999", &TRIANGLE_VOICE, 1, 261.626, 1 << 30, 1 << 30, 0.12f, 0.55f},
        {"c4/-3", &TRIANGLE_VOICE, 1, 261.626, 0, 0, 0.0f, 0.55f},
        {"r/8", &TRIANGLE_VOICE, 0, 0.0, 8000, 8000, 0.0f, 0.0f},
        {"k/4", &DRUM_VOICE, 1, 220.0, 4000, 5760, 0.0f, 0.32f},
        {"s", &DRUM_VOICE, 1, 3000.0, 1000, 4800, 0.0f, 0.22f},
        {"x5", &DRUM_VOICE, 1, 9000.0, 1000, 1680, 0.0f, 0.09f},
        {"r/2", &DRUM_VOICE, 0, 0.0, 2000, 2000, 0.0f, 0.0f},
        {"x5", &TRIANGLE_VOICE, 0, 0.0, 1 << 30, 0, 0.0f, 0.0f},
        {"   ", &TRIANGLE_VOICE, 0, 0.0, 1 << 30, 0, 0.0f, 0.0f},
        {"", &TRIANGLE_VOICE, 0, 0.0, 1 << 30, 0, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        MusicVoice voice;
        voice.text = c.text;
        voice_read_token(&voice, c.voice, 1000.0);
        EXPECT_EQ(voice.osc.active, c.active) << c.text;
        EXPECT_EQ(voice.wait, c.wait) << c.text;
        EXPECT_EQ(voice.osc.length, c.length) << c.text;
        if (!c.active)
            continue;
        EXPECT_NEAR(voice.osc.start_frequency, c.frequency, 0.001) << c.text;
        EXPECT_FLOAT_EQ(voice.osc.vibrato_depth, c.vibrato) << c.text;
        EXPECT_FLOAT_EQ(voice.osc.start_amplitude, c.amplitude) << c.text;
    }
}

// Catches a voice that stops at the end of its text instead of starting over, or a token
// longer than 15 characters read whole.
TEST_F(SoundTest, TextLoopsAndLongTokensSplit)
{
    MusicVoice voice;
    voice.text = "  a4/2 c5  ";
    const double expected[] = {440.0, 523.251, 440.0, 523.251};
    for (double f : expected) {
        voice_read_token(&voice, &TRIANGLE_VOICE, 1.0);
        EXPECT_NEAR(voice.osc.start_frequency, f, 0.001);
    }
    MusicVoice drums;
    drums.text = "k/0000000000004s";  // 16 characters: "k/0000000000004", then "s"
    voice_read_token(&drums, &DRUM_VOICE, 1.0);
    EXPECT_EQ(drums.wait, 4);
    EXPECT_EQ(drums.osc.length, 5760);
    voice_read_token(&drums, &DRUM_VOICE, 1.0);
    EXPECT_EQ(drums.wait, 1);
    EXPECT_EQ(drums.osc.length, 4800);
}

// Catches an empty text that disturbs the note still sounding or wakes up early.
TEST_F(SoundTest, EmptyTextLetsTheNoteEndThenStaysSilent)
{
    MusicVoice voice;
    voice.text = "a4/1";
    voice_read_token(&voice, &TRIANGLE_VOICE, 500.0);
    voice.text = "";
    voice.position = 0;
    Oscillator before = voice.osc;
    voice_read_token(&voice, &TRIANGLE_VOICE, 500.0);
    EXPECT_EQ(voice.wait, 1 << 30);
    EXPECT_EQ(memcmp(&before, &voice.osc, sizeof before), 0);
    std::vector<float> out(2000, 0.0f);
    oscillator_render(&voice.osc, out.data(), 2000);
    float loud = 0.0f;
    for (int i = 0; i < 500; i++)
        loud = std::max(loud, std::fabs(out[(size_t)i]));
    EXPECT_GT(loud, 0.3f);
    for (int i = 500; i < 2000; i++)
        ASSERT_EQ(out[(size_t)i], 0.0f) << i;
}

// ---------------------------------------------------------------- oscillator

// Catches a wrong note length or envelope: a4/4 at 52 beats per minute lasts 55385
// samples (4 x 13846.15, rounded), rises over 96 samples, falls linearly to 0.55 x 0.55
// and fades over the last 240. A pulse that never leaves +1 shows the envelope itself;
// both the sample-by-sample step and the fast renderer are checked.
TEST_F(SoundTest, NoteLengthAndEnvelope)
{
    const VoiceRecord flat = {WAVE_PULSE, 1.0f, 0.55f, ""};
    struct Point {
        int at;
        float level;
    } points[] = {{0, 0.0f},          {48, 0.274893f},    {96, 0.549571f},   {27692, 0.426252f},
                  {55144, 0.303577f}, {55265, 0.151518f}, {55384, 0.00126f}, {55385, 0.0f}};
    for (int fast = 0; fast < 2; fast++) {
        MusicVoice voice;
        voice.text = "a4/4";
        voice_read_token(&voice, &flat, 2880000.0 / 52 * 0.25);
        ASSERT_EQ(voice.wait, 55385);
        ASSERT_NEAR(voice.osc.start_frequency, 440.0, 1e-9);
        std::vector<float> out(60000, 0.0f);
        if (fast)
            oscillator_render(&voice.osc, out.data(), 60000);
        else
            for (float &s : out)
                s = oscillator_next(&voice.osc);
        for (const Point &p : points)
            EXPECT_NEAR(out[(size_t)p.at], p.level, 2e-5) << p.at << (fast ? " fast" : " exact");
        int sounding = 0;
        for (float s : out)
            sounding += s != 0.0f;
        EXPECT_EQ(sounding, 55384) << fast;  // every sample but the first, which starts at 0
    }
}

// Catches a fast renderer that drifts from the exact sample-by-sample step: wrong phase
// lanes, a lost phase carry, sweeps or vibrato bent the wrong way, or a sweeping noise
// whose held values change at other samples than its rate gives.
TEST_F(SoundTest, FastRendererMatchesTheExactStep)
{
    struct Case {
        const char *name;
        int waveform;
        double from, to;
        float duty, vibrato, amplitude;
        int length;
        double phase;
    } cases[] = {
        {"triangle note", WAVE_TRIANGLE, 659.255, 659.255, 0.5f, 0.0f, 0.55f, 27692, 0.3},
        {"triangle vibrato", WAVE_TRIANGLE, 659.255, 659.255, 0.5f, 0.12f, 0.55f, 166153, 0.9},
        {"bass", WAVE_TRIANGLE, 82.407, 82.407, 0.5f, 0.0f, 0.42f, 55384, 0.0},
        {"triangle chirp", WAVE_TRIANGLE, 2093.0, 1046.0, 0.5f, 0.0f, 0.3f, 4800, 0.5},
        {"sawtooth sweep", 3, 200.0, 5000.0, 0.5f, 0.0f, 0.4f, 9600, 0.25},
        {"pulse sweep", WAVE_PULSE, 880.0, 1320.0, 0.25f, 0.0f, 0.22f, 2880, 0.0},
        {"pulse chord", WAVE_PULSE, 415.305, 415.305, 0.125f, 0.0f, 0.05f, 13846, 0.7},
        {"steady noise", WAVE_NOISE, 9000.0, 9000.0, 0.0f, 0.0f, 0.09f, 1680, 0.0},
        {"snare sweep", WAVE_NOISE, 3000.0, 1500.0, 0.0f, 0.0f, 0.22f, 4800, 0.0},
        {"kick sweep", WAVE_NOISE, 220.0, 40.0, 0.0f, 0.0f, 0.32f, 5760, 0.0},
        {"shuffle sweep", WAVE_NOISE, 2500.0, 600.0, 0.0f, 0.0f, 0.16f, 7680, 0.0},
    };
    for (const Case &c : cases) {
        Oscillator o;
        o.active = 1;
        o.waveform = c.waveform;
        o.start_frequency = c.from;
        o.end_frequency = c.to;
        o.duty = c.duty;
        o.vibrato_depth = c.vibrato;
        o.start_amplitude = c.amplitude;
        o.end_amplitude = c.amplitude * 0.55f;
        o.length = c.length;
        o.phase = c.phase;
        o.noise_state = 12345;
        Oscillator exact = o;
        int n = c.length + 100;
        std::vector<float> fast((size_t)n, 0.0f), slow((size_t)n);
        // Uneven pieces, as the mixer hands them over at note and buffer boundaries.
        for (int at = 0, piece = 1; at < n; at += piece, piece = piece * 3 % 1021 + 1)
            oscillator_render(&o, fast.data() + at, std::min(piece, n - at));
        for (float &s : slow)
            s = oscillator_next(&exact);
        int mismatches = 0;
        for (int i = 0; i < n; i++)
            if (std::fabs(fast[(size_t)i] - slow[(size_t)i]) > 2e-4f)
                mismatches++;
        // A pulse or sawtooth edge may land a sample apart when the phase sits within
        // rounding of it.
        EXPECT_LE(mismatches, c.waveform == WAVE_TRIANGLE || c.waveform == WAVE_NOISE ? 0 : n / 2000) << c.name;
        EXPECT_NEAR(o.phase, exact.phase, 1e-4) << c.name;
        EXPECT_EQ(o.active, 0) << c.name;
        EXPECT_EQ(o.noise_state, exact.noise_state) << c.name;
    }
}

// Catches a pulse that ignores its duty or a triangle step that uses it: effect 6 spends a
// quarter of each period at +1, effect 4's triangle half of it above 0.
TEST_F(SoundTest, EffectWaveformsAndDuty)
{
    struct Case {
        int effect;
        double positive;  // fraction of the sounding samples above 0
    } cases[] = {{6, 0.25}, {4, 0.5}};
    for (const Case &c : cases) {
        synth = Synth{};
        play_effect(c.effect);
        std::vector<int16_t> out = render(48000);
        int up = 0, sounding = 0;
        for (int16_t s : out) {
            up += s > 0;
            sounding += s != 0;
        }
        ASSERT_GT(sounding, 1000) << c.effect;
        EXPECT_NEAR((double)up / sounding, c.positive, 0.02) << c.effect;
    }
}

// ---------------------------------------------------------------- mixer

// Catches noise from an idle synthesizer.
TEST_F(SoundTest, SilenceWithNothingPlaying)
{
    for (int16_t s : render(4096))
        ASSERT_EQ(s, 0);
}

// Catches loud combinations wrapping around instead of clipping: all ten oscillators held
// at full amplitude, both ways, at the loudest volumes.
TEST_F(SoundTest, OutputStaysWithinBounds)
{
    for (float level : {1.0f, -1.0f}) {
        synth = Synth{};
        play_tune(4);
        for (int e = 0; e < EFFECT_SLOTS; e++)
            play_effect(9);
        set_volumes(1000, 1000);
        std::vector<Oscillator *> all;
        for (MusicVoice &v : synth.voices) {
            v.wait = 1 << 30;
            all.push_back(&v.osc);
        }
        for (EffectSlot &s : synth.slots) {
            s.samples_left = 1 << 30;
            all.push_back(&s.osc);
        }
        for (Oscillator *o : all) {
            o->active = 1;
            o->waveform = WAVE_PULSE;
            o->duty = level > 0 ? 1.0f : 0.0f;
            o->start_amplitude = o->end_amplitude = 1.0f;
            o->start_frequency = o->end_frequency = 440.0;
            o->vibrato_depth = 0.0f;
            o->length = 1 << 30;
            o->position = 1000;
        }
        for (int16_t s : render(2048))
            ASSERT_EQ(s, level > 0 ? 30000 : -30000);
    }
}

// Catches a callback that reads its byte count as samples or writes past the buffer.
TEST_F(SoundTest, CallbackBufferOf4096BytesIs2048Samples)
{
    play_tune(4);
    play_effect(8);
    Synth start = synth;
    std::vector<int16_t> expected = render(2048);
    synth = start;
    std::vector<uint8_t> buffer(8192, 0xA5);
    audio_callback(nullptr, buffer.data(), 4096);
    EXPECT_EQ(memcmp(buffer.data(), expected.data(), 4096), 0);
    for (size_t i = 4096; i < buffer.size(); i++)
        ASSERT_EQ(buffer[i], 0xA5) << i;
    EXPECT_EQ(synth.voices[0].osc.position, start.voices[0].osc.position + 2048);
}

// ---------------------------------------------------------------- tunes and effects

// Catches play_tune restarting the tune that already plays, failing to stop, or resuming a
// stopped tune mid-way instead of from its first note.
TEST_F(SoundTest, PlayTuneStartsStopsAndRestarts)
{
    play_tune(0);
    std::vector<int16_t> fresh = render(30000);

    synth = Synth{};
    play_tune(0);
    render(20000);
    MusicVoice before = synth.voices[0];
    play_tune(0);
    EXPECT_EQ(synth.voices[0].position, before.position);
    EXPECT_EQ(synth.voices[0].wait, before.wait);
    EXPECT_EQ(synth.voices[0].osc.position, before.osc.position);

    for (int stop : {5, -1, 1000}) {
        play_tune(0);
        render(1000);
        play_tune(stop);
        EXPECT_EQ(synth.current_tune, -1) << stop;
        std::vector<int16_t> after = render(2000);
        for (size_t i = TUNE_FADE_SAMPLES; i < after.size(); i++)
            ASSERT_EQ(after[i], 0) << stop << " at " << i;
    }
    play_tune(0);
    EXPECT_EQ(render(30000), fresh);
}

// Catches a stop or a change of tune that breaks the notes off mid-way: the click when the
// last piece lands (the output fell from 6099 to 0 in one sample) or when a puzzle tune
// takes over from the map's. The old notes must go on and fade linearly to nothing over
// 240 samples, under the new tune's first notes, and then be gone.
TEST_F(SoundTest, StoppedOrReplacedTuneFadesOut)
{
    const int STOP_AT = 20000;  // inside tune 0's first notes, which last 27692 samples and more
    for (int next : {-1, 5, 2, 4}) {
        synth = Synth{};
        play_tune(0);
        render(STOP_AT);
        for (int v = 0; v < 3; v++)
            ASSERT_GT(synth.voices[v].wait, 2 * TUNE_FADE_SAMPLES) << v;
        Synth at_stop = synth;
        std::vector<int16_t> old_tune = render(1000);
        std::vector<int16_t> new_tune(1000, 0);
        if (next >= 0 && next < TUNE_COUNT) {
            synth = Synth{};
            play_tune(next);
            new_tune = render(1000);
        }
        synth = at_stop;
        play_tune(next);
        std::vector<int16_t> out = render(1000);
        for (int i = 0; i < 1000; i++) {
            float fade = i < TUNE_FADE_SAMPLES ? (float)(TUNE_FADE_SAMPLES - i) / TUNE_FADE_SAMPLES : 0.0f;
            float expected = (float)old_tune[(size_t)i] * fade + (float)new_tune[(size_t)i];
            ASSERT_NEAR(out[(size_t)i], expected, 2.0f) << "next " << next << " at " << i;
        }
    }
}

// Catches a wrong slot choice: a free slot first, else the one with the fewest samples
// left in its current step, the lower slot on a tie.
TEST_F(SoundTest, PlayEffectSlotChoice)
{
    struct Case {
        int left[EFFECT_SLOTS];  // samples left in the current step; 0 = free slot
        int chosen;
    } cases[] = {
        {{500, 300, 300, 900, 400, 700}, 1},
        {{500, 300, 301, 900, 400, 20}, 5},
        {{7, 7, 7, 7, 7, 7}, 0},
        {{900, 800, 0, 1, 0, 5}, 2},
        {{0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        synth = Synth{};
        for (int s = 0; s < EFFECT_SLOTS; s++) {
            if (!c.left[s])
                continue;
            synth.slots[s].effect = &EFFECTS[9];  // several steps: only the current one counts
            synth.slots[s].samples_left = c.left[s];
        }
        play_effect(6);
        for (int s = 0; s < EFFECT_SLOTS; s++) {
            bool took = synth.slots[s].effect == &EFFECTS[6];
            EXPECT_EQ(took, s == c.chosen) << "slot " << s << ", case chosen " << c.chosen;
        }
        EXPECT_EQ(synth.slots[c.chosen].samples_left, 2880);
        EXPECT_EQ(synth.slots[c.chosen].step, 0);
    }
}

// Catches an effect number out of range being played.
TEST_F(SoundTest, PlayEffectIgnoresOtherNumbers)
{
    for (int n : {10, -1, 99}) {
        play_effect(n);
        for (const EffectSlot &s : synth.slots)
            EXPECT_EQ(s.effect, nullptr) << n;
    }
}

// Catches wrong step lengths or a step skipped or repeated: each effect sounds for the sum
// of its steps and frees its slot on the sample after.
TEST_F(SoundTest, EffectDurations)
{
    struct Case {
        int effect;
        int ms;  // all steps together
    } cases[] = {
        {0, 30},  {1, 40},  {2, 20 + 50 + 90},  {3, 20 + 60},  {4, 70 + 70 + 140},
        {5, 160 + 160},  {6, 60},  {7, 25},  {8, 3 * 110 + 260},  {9, 3 * 100 + 160 + 100 + 400},
    };
    for (const Case &c : cases) {
        synth = Synth{};
        play_effect(c.effect);
        render(c.ms * AUDIO_RATE / 1000 - 1);
        EXPECT_NE(synth.slots[0].effect, nullptr) << c.effect;
        render(1);
        EXPECT_EQ(synth.slots[0].effect, nullptr) << c.effect;
    }
}

// Catches the music or the effects mixed at the wrong weight or volume, which no other test
// hears: the loudest sample of tune 0's first two bars (the melody's held b5 and its fall
// over E, then C#m) at three music volumes, and of effect 9 at two effect volumes. Melody,
// arpeggio and bass peaking together could reach (0.55 + 0.05 + 0.42) x 0.6 x 0.8 x 30000
// = 14688 at 80 per cent; effect 9 starts at 0.3 x 0.7 x 30000 = 6300.
TEST_F(SoundTest, LoudestSampleOfTheMix)
{
    const int TWO_BARS = 332308;  // 24 units of 13846.15 samples
    struct Case {
        int tune, effect;
        int music_percent, effects_percent;
        int samples;
        int loudest;
    } cases[] = {
        {0, -1, 80, 100, TWO_BARS, 14457},
        {0, -1, 100, 100, TWO_BARS, 18071},
        {0, -1, 30, 100, TWO_BARS, 5421},
        {-1, 9, 80, 100, 46080, 6253},
        {-1, 9, 80, 40, 46080, 2501},
    };
    for (const Case &c : cases) {
        synth = Synth{};
        set_volumes(c.music_percent, c.effects_percent);
        play_tune(c.tune);
        play_effect(c.effect);
        int loudest = 0;
        for (int16_t s : render(c.samples))
            loudest = std::max(loudest, std::abs((int)s));
        EXPECT_NEAR(loudest, c.loudest, 2) << "tune " << c.tune << ", effect " << c.effect << " at "
                                           << c.music_percent << " / " << c.effects_percent;
    }
}

// Catches the music switch muting the effects, or stopping the tune instead of letting it
// run on silently.
TEST_F(SoundTest, MutedMusicKeepsEffectsAndAdvances)
{
    play_effect(9);
    std::vector<int16_t> effect_only = render(50000);

    synth = Synth{};
    play_tune(0);
    render(50000);
    std::vector<int16_t> through = render(20000);

    synth = Synth{};
    play_tune(0);
    play_effect(9);
    set_volumes(0, 100);
    EXPECT_EQ(render(50000), effect_only);
    set_volumes(80, 100);
    EXPECT_EQ(render(20000), through);
}

// Catches a note value that breaks a tune's loop (voices drifting apart by whole notes),
// a note outside its voice's range, or a voice record that differs from its role.
TEST_F(SoundTest, TuneTableVoicesLoopTogether)
{
    const int LOOP_UNITS[TUNE_COUNT] = {120, 180, 128, 120, 80};
    const int BPM[TUNE_COUNT] = {52, 66, 84, 48, 200};
    struct Role {
        int waveform;
        float duty, volume;
        double low, high;  // Hz
        std::vector<int> values;
    } roles[3] = {
        {WAVE_TRIANGLE, 0.5f, 0.55f, 369.99, 1318.52, {2, 4, 8, 12}},  // melody, f#4 .. e6
        {WAVE_PULSE, 0.125f, 0.05f, 293.66, 987.77, {2}},              // chords, d4 .. b5
        {WAVE_TRIANGLE, 0.5f, 0.42f, 73.41, 185.00, {4}},              // bass, d2 .. f#3
    };
    for (int t = 0; t < TUNE_COUNT; t++) {
        const Tune &tune = TUNES[t];
        EXPECT_EQ(tune.beats_per_minute, BPM[t]) << t;
        EXPECT_EQ(tune.voice_count, t == 4 ? 4 : 3) << t;
        for (int v = 0; v < tune.voice_count; v++) {
            const VoiceRecord &record = tune.voices[v];
            ASSERT_NE(record.notes, nullptr);
            MusicVoice voice;
            voice.text = record.notes;
            int units = 0, rests_of_4 = 0;
            do {
                voice_read_token(&voice, &record, 1.0);
                units += voice.wait;
                if (t == 4 || v > 2)
                    continue;
                const Role &role = roles[v];
                bool value_ok = std::find(role.values.begin(), role.values.end(), voice.wait) != role.values.end();
                if (!voice.osc.active && voice.wait == 4 && t == 2) {
                    rests_of_4 += v == 1;
                    value_ok = true;
                }
                EXPECT_TRUE(value_ok) << "tune " << t << " voice " << v << " value " << voice.wait;
                if (voice.osc.active) {
                    EXPECT_GE(voice.osc.start_frequency, role.low) << "tune " << t << " voice " << v;
                    EXPECT_LE(voice.osc.start_frequency, role.high) << "tune " << t << " voice " << v;
                }
            } while (voice.text[voice.position + strspn(voice.text + voice.position, " ")] != '\0');
            EXPECT_EQ(units, LOOP_UNITS[t]) << "tune " << t << " voice " << v;
            EXPECT_LE(rests_of_4, 1) << "tune " << t;
            if (t < 4 && v < 3) {
                EXPECT_EQ(record.waveform, roles[v].waveform) << t << " " << v;
                EXPECT_FLOAT_EQ(record.duty, roles[v].duty) << t << " " << v;
                EXPECT_FLOAT_EQ(record.volume, roles[v].volume) << t << " " << v;
            }
        }
    }
    for (int v = 0; v < 3; v++)
        EXPECT_STREQ(TUNES[3].voices[v].notes, TUNES[0].voices[v].notes);
}

// Catches voices of a tune that loop in different numbers of samples, as when each note's
// length was rounded on its own: tune 2's arpeggio then ran 54 samples a loop ahead of its
// melody and 102 ms ahead of its bass after an hour. All three voices must be at the end
// of their texts together after every loop of the hour, through the mixer.
TEST_F(SoundTest, VoicesOfTune2StayTogetherForAnHour)
{
    const int LOOP_SAMPLES = 1097143;  // 128 units x 8571.43 samples, rounded
    const int LOOPS = 158;             // 60 minutes of 22.9-second loops
    play_tune(2);
    std::vector<int16_t> buffer(4000);
    for (int loop = 1; loop <= LOOPS; loop++) {
        for (int left = LOOP_SAMPLES; left > 0; left -= (int)buffer.size())
            audio_render(buffer.data(), std::min(left, (int)buffer.size()));
        for (int v = 0; v < 3; v++) {
            const MusicVoice &voice = synth.voices[v];
            ASSERT_EQ(voice.wait, 1) << "voice " << v << ", loop " << loop;  // its last note's last sample
            ASSERT_EQ(voice.text[voice.position + strspn(voice.text + voice.position, " ")], '\0')
                << "voice " << v << ", loop " << loop;
        }
    }
}

// ---------------------------------------------------------------- sound test

// Catches a sound-test file of the wrong size, output that differs between runs or from
// what the synthesizer plays (tunes 0 to 4 in turn, 12 s each, at the volumes the game
// starts with), or a crash or stray file when the file cannot be created.
TEST(SoundTestMode, WritesSixtySecondsTheSameEachRun)
{
    std::string dir = make_temp_dir();
    std::string first = dir + "/a.raw", second = dir + "/b.raw";
    RunResult a = run_game("", "HOME=" + dir + " MIRDAL_LYDPROEVE=" + first);
    RunResult b = run_game("", "HOME=" + dir + " MIRDAL_LYDPROEVE=" + second);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    std::string bytes = read_file(first);
    EXPECT_EQ(bytes.size(), 5760000u);
    EXPECT_TRUE(bytes == read_file(second));
    size_t loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        loud += bytes[i] != 0 || bytes[i + 1] != 0;
    EXPECT_GT(loud, bytes.size() / 4);  // every tune sounds
    synth = Synth{};
    std::string played;
    for (int tune = 0; tune < TUNE_COUNT; tune++) {
        play_tune(tune);
        for (int second = 0; second < 12; second++) {  // a second at a time, as the mode renders
            std::vector<int16_t> samples = render(AUDIO_RATE);
            played.append((const char *)samples.data(), samples.size() * sizeof(int16_t));
        }
    }
    synth = Synth{};
    EXPECT_TRUE(bytes == played);

    std::string missing = dir + "/no/such/folder/c.raw";
    RunResult c = run_game("", "HOME=" + dir + " MIRDAL_LYDPROEVE=" + missing);
    EXPECT_EQ(c.status, 0);
    struct stat st;
    EXPECT_NE(stat(missing.c_str(), &st), 0);
}
