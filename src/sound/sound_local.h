// sound_local.h -- synthesizer state shared by the mixer and the music player (sound files only)

#pragma once

#include <cstdint>

#include "core/sounds.h"

constexpr int MUSIC_VOICES = 4;
constexpr int EFFECT_SLOTS = 6;
constexpr int EFFECT_MAX_STEPS = 6;

// A tune that is stopped or replaced dies away over this many samples (5 ms) instead of
// breaking off mid-note with a click.
constexpr int TUNE_FADE_SAMPLES = 240;

constexpr int WAVE_PULSE = 0;
constexpr int WAVE_TRIANGLE = 1;
constexpr int WAVE_NOISE = 2;  // in a voice record: a drum voice
constexpr int WAVE_SAWTOOTH = 3;  // and any other value

struct Oscillator {
    int active = 0;               // 0 = silent, yields 0
    int waveform = 0;             // WAVE_*
    double phase = 0;             // 0 <= phase < 1; carries over from note to note
    double start_frequency = 0;   // Hz; for noise the rate of new random values
    double end_frequency = 0;     // Hz, reached linearly at the end
    float duty = 0;               // pulse only: fraction of the period at +1
    float start_amplitude = 0;
    float end_amplitude = 0;      // reached linearly at the end
    int length = 0;               // samples
    int position = 0;             // samples produced since the start
    uint32_t noise_state = 0;     // carries over from sound to sound
    float noise_value = 0;        // the held random value, -1 .. just under 1
    int noise_hold = 0;           // samples since the noise value changed
    float vibrato_depth = 0;      // semitones; 0 = none
};

struct VoiceRecord {
    int waveform;       // WAVE_PULSE, WAVE_TRIANGLE or WAVE_NOISE (drums)
    float duty;         // pulse duty
    float volume;       // start amplitude of each note; drums scale it by the hit
    const char *notes;  // looped note text; null for a voice the tune lacks
};

struct Tune {
    int beats_per_minute;  // one note-length unit is a quarter beat
    int voice_count;       // 1 .. 4
    VoiceRecord voices[MUSIC_VOICES];
};

struct EffectStep {
    int waveform;
    float start_frequency;  // Hz
    float end_frequency;    // Hz
    float duration;         // milliseconds
    float amplitude;        // start amplitude; the step ends at 0.7 times it
    float duty;
};

struct Effect {
    int step_count;  // 1 .. EFFECT_MAX_STEPS
    EffectStep steps[EFFECT_MAX_STEPS];
};

struct MusicVoice {
    const char *text = "";  // the note text being read, never null
    int position = 0;       // index of the next character to read
    int wait = 0;           // samples until the next token is read
    long long units = 0;    // note-length units read since the text last started over
    Oscillator osc;
};

struct EffectSlot {
    const Effect *effect = nullptr;  // null while the slot is free
    int step = 0;
    int samples_left = 0;            // in the current step
    Oscillator osc;
};

struct Synth {
    int current_tune = -1;     // -1 = no music
    double sample_unit = 0;    // samples per note-length unit of the current tune
    float music_volume = 0.8f;
    float effects_volume = 1.0f;
    uint32_t device = 0;       // audio device id, 0 = none
    MusicVoice voices[MUSIC_VOICES];
    EffectSlot slots[EFFECT_SLOTS];
    Oscillator fading[MUSIC_VOICES];  // the notes of the tune last stopped or replaced
    int fade_left = 0;                // samples of their fade still to come, 0 .. TUNE_FADE_SAMPLES
};

// Shared with the audio thread: outside audio_render, change it only under the
// device lock (synth_lock) when a device is open.
extern Synth synth;

extern const Tune TUNES[TUNE_COUNT];
extern const Effect EFFECTS[EFFECT_COUNT];

// The oscillator's next sample, advancing it; 0 once it has run its length.
float oscillator_next(Oscillator *o);

// Adds the oscillator's next n samples to out[0 .. n - 1]: the same sound as n calls of
// oscillator_next, to within rounding, several times faster.
void oscillator_render(Oscillator *o, float *out, int n);

// Reads the voice's next token and sets up its oscillator and wait. A note ends at
// round(units read so far x sample_unit) samples after its text started over, so voices
// with the same number of units loop in the same number of samples however many notes
// each has. A text with nothing playable in it leaves the voice waiting 2^30 samples.
void voice_read_token(MusicVoice *voice, const VoiceRecord *record, double sample_unit);

// Loads step `slot->step` of the slot's effect into its oscillator and samples left.
void effect_slot_load_step(EffectSlot *slot);

// The device callback: fills `length` bytes with length / 2 samples.
void audio_callback(void *userdata, uint8_t *stream, int length);

// Take and release the audio device lock; nothing while no device is open.
void synth_lock();
void synth_unlock();
