// synth.cpp -- the software synthesizer and mixer behind all music and sound effects

#include "sound/synth.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sound/sound_local.h"

Synth synth;

constexpr int ATTACK_SAMPLES = 96;    // 2 ms
constexpr int RELEASE_SAMPLES = 240;  // 5 ms
constexpr float VIBRATO_RATE = 5.5f;  // Hz
constexpr float VIBRATO_DEPTH = 0.12f;  // semitones, on notes of 6 units or more
constexpr float OUTPUT_SCALE = 30000.0f;
constexpr float MUSIC_WEIGHT = 0.6f;
constexpr float EFFECTS_WEIGHT = 0.7f;
constexpr int SILENT_WAIT = 1 << 30;  // samples a voice with nothing to play waits
constexpr int MAX_TOKEN = 15;

// ---------------------------------------------------------------- oscillator

// The oscillator's frequency at `position` in Hz, vibrato included.
static double oscillator_frequency(const Oscillator *o, int position)
{
    double t = (double)position / o->length;
    double f = o->start_frequency + t * (o->end_frequency - o->start_frequency);
    if (o->vibrato_depth != 0.0f)
        f *= exp2f(sinf(2.0f * (float)position * 3.14159f * VIBRATO_RATE / (float)AUDIO_RATE) *
                   o->vibrato_depth / 12.0f);
    return f;
}

// One sample, computed exactly as the synthesizer defines it; the fast paths below must
// stay within rounding of this.
float oscillator_next(Oscillator *o)
{
    if (!o->active)
        return 0.0f;
    if (o->position >= o->length) {
        o->active = 0;
        return 0.0f;
    }
    double t = (double)o->position / o->length;
    double f = oscillator_frequency(o, o->position);
    float a = o->start_amplitude + (float)t * (o->end_amplitude - o->start_amplitude);
    if (o->position < ATTACK_SAMPLES)
        a = a * (float)o->position / (float)ATTACK_SAMPLES;
    int left = o->length - o->position;
    if (left < RELEASE_SAMPLES)
        a = a * (float)left / (float)RELEASE_SAMPLES;
    o->position++;

    float sample;
    if (o->waveform == WAVE_NOISE) {
        o->noise_hold++;
        if (o->noise_hold >= (int)(AUDIO_RATE / (f + 1.0))) {
            o->noise_hold = 0;
            o->noise_state = o->noise_state * 1103515245u + 12345u;
            o->noise_value = (float)((o->noise_state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
        }
        sample = o->noise_value;
    } else {
        o->phase += f / AUDIO_RATE;
        o->phase -= floor(o->phase);
        double p = o->phase;
        if (o->waveform == WAVE_TRIANGLE)
            sample = p < 0.5 ? (float)(4.0 * p - 1.0) : (float)(3.0 - 4.0 * p);
        else if (o->waveform == WAVE_PULSE)
            sample = p < o->duty ? 1.0f : -1.0f;
        else
            sample = (float)(2.0 * p - 1.0);
    }
    return a * sample;
}

// The fast paths below give the same sound as oscillator_next to within rounding.
// Tones go four samples at a time in groups of GROUP samples; within a group the phase
// step moves linearly from its value at the group's start to the next group's (exact for
// steady notes and sweeps; vibrato, evaluated once per group, bends by far less than can
// be heard). The phase carried from group to group stays in double precision.

typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));
typedef int16_t Short4 __attribute__((vector_size(8)));

constexpr int GROUP = 64;

static Float4 load4(const float *p)
{
    Float4 v;
    memcpy(&v, p, sizeof v);
    return v;
}

static void store4(float *p, Float4 v) { memcpy(p, &v, sizeof v); }

static Float4 min4(Float4 a, float b) { return a < b ? a : b; }

// Attack and release factors for the lanes at `position` (lanes add 0, 1, 2, 3).
static Float4 envelope4(int position, int left)
{
    const Float4 LANE = {0.0f, 1.0f, 2.0f, 3.0f};
    Float4 attack = min4((float)position + LANE, (float)ATTACK_SAMPLES) * (1.0f / ATTACK_SAMPLES);
    Float4 release = min4((float)left - LANE, (float)RELEASE_SAMPLES) * (1.0f / RELEASE_SAMPLES);
    return attack * release;
}

// One group of a tone in the waveform `wave` (a constant where it is inlined), added to out.
// Sample j ends at phase ph + (j + 1) st + j (j + 1) / 2 ch and has amplitude a0 + j a_step,
// times envelope[j] unless envelope is null.
__attribute__((always_inline)) static inline void tone_group(float *out, const float *envelope, int wave,
                                                             float duty, float ph, float st, float ch, float a0,
                                                             float a_step)
{
    const Float4 J = {0.0f, 1.0f, 2.0f, 3.0f};
    Float4 x = ph + (J + 1.0f) * st + (J * (J + 1.0f) * 0.5f) * ch;
    Float4 dx = 4.0f * st + (4.0f * J + 10.0f) * ch;  // x of the next four lanes minus x
    Float4 a = a0 + J * a_step;
#pragma GCC unroll 8
    for (int q = 0; q < GROUP; q += 4) {
        Float4 p = x - __builtin_convertvector(__builtin_convertvector(x, Int4), Float4);
        Float4 s;
        if (wave == WAVE_TRIANGLE) {
            Int4 magnitude = (Int4)(p - 0.5f) & 0x7FFFFFFF;  // |p - 0.5|
            s = 1.0f - 4.0f * (Float4)magnitude;
        } else if (wave == WAVE_PULSE) {
            s = p < duty ? 1.0f : -1.0f;
        } else {
            s = 2.0f * p - 1.0f;
        }
        if (envelope)
            s *= load4(envelope + q);
        store4(out + q, load4(out + q) + a * s);
        x += dx;
        dx += 16.0f * ch;
        a += 4.0f * a_step;
    }
}

static void tone_groups(Oscillator *o, float *out, int groups)
{
    const double inv_length = 1.0 / o->length;
    const double f0 = o->start_frequency, df = o->end_frequency - o->start_frequency;
    const bool steady = df == 0.0 && o->vibrato_depth == 0.0f;
    const float a_start = o->start_amplitude, a_range = o->end_amplitude - o->start_amplitude;
    const float a_step = (float)inv_length * a_range;
    const int wave = o->waveform;
    const float duty = o->duty;
    double phase = o->phase;
    int position = o->position;
    double step_start = f0 * (1.0 / AUDIO_RATE), step_end = step_start;
    if (!steady)
        step_start = oscillator_frequency(o, position) * (1.0 / AUDIO_RATE);
    for (int g = 0; g < groups; g++) {
        if (!steady)
            step_end = oscillator_frequency(o, position + GROUP) * (1.0 / AUDIO_RATE);
        double change = (step_end - step_start) * (1.0 / GROUP);  // per sample
        const float ph = (float)phase, st = (float)step_start, ch = (float)change;
        const float a0 = a_start + (float)((double)position * inv_length) * a_range;
        float envelope[GROUP];
        const float *shape = nullptr;
        if (position < ATTACK_SAMPLES || o->length - position - GROUP < RELEASE_SAMPLES) {
            for (int q = 0; q < GROUP; q += 4)
                store4(envelope + q, envelope4(position + q, o->length - position - q));
            shape = envelope;
        }
        switch (wave) {
        case WAVE_TRIANGLE: tone_group(out, shape, WAVE_TRIANGLE, duty, ph, st, ch, a0, a_step); break;
        case WAVE_PULSE: tone_group(out, shape, WAVE_PULSE, duty, ph, st, ch, a0, a_step); break;
        default: tone_group(out, shape, WAVE_SAWTOOTH, duty, ph, st, ch, a0, a_step); break;
        }
        phase += GROUP * step_start + (GROUP * (GROUP - 1) / 2) * change;
        phase -= (double)(int64_t)phase;
        step_start = step_end;
        position += GROUP;
        out += GROUP;
    }
    o->phase = phase;
    o->position = position;
}

// Noise at a steady rate holds each random value for the same number of samples, so runs
// of held samples can be added at once.
static void noise_run(Oscillator *o, float *out, int n)
{
    const double inv_length = 1.0 / o->length;
    const float a_start = o->start_amplitude, a_range = o->end_amplitude - o->start_amplitude;
    const float a_step = (float)inv_length * a_range;
    int position = o->position, hold = o->noise_hold;
    uint32_t state = o->noise_state;
    float value = o->noise_value;
    for (int k = 0; k < n;) {
        int m = n - k < GROUP ? n - k : GROUP;
        double t = (double)position * inv_length;
        int limit = (int)(AUDIO_RATE / (oscillator_frequency(o, position) + 1.0));
        float a = a_start + (float)t * a_range;
        bool edge = position < ATTACK_SAMPLES || o->length - position - m < RELEASE_SAMPLES;
        if (!edge) {
            // Runs of samples that keep the held value, then the sample where it changes.
            const Float4 J = {0.0f, 1.0f, 2.0f, 3.0f};
            for (int i = 0; i < m;) {
                int keep = limit - 1 - hold;
                int r = keep < 0 ? 0 : keep < m - i ? keep : m - i;
                float *to = out + k + i;
                int j = 0;
                for (; j + 4 <= r; j += 4)
                    store4(to + j, load4(to + j) + (a + (J + (float)j) * a_step) * value);
                for (; j < r; j++)
                    to[j] += (a + (float)j * a_step) * value;
                hold += r;
                i += r;
                a += (float)r * a_step;
                if (i < m) {
                    hold = 0;
                    state = state * 1103515245u + 12345u;
                    value = (float)((state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
                    out[k + i] += a * value;
                    a += a_step;
                    i++;
                }
            }
        } else {
            for (int i = 0; i < m; i++, a += a_step) {
                if (++hold >= limit) {
                    hold = 0;
                    state = state * 1103515245u + 12345u;
                    value = (float)((state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
                }
                float e = a;
                if (position + i < ATTACK_SAMPLES)
                    e = e * (float)(position + i) / (float)ATTACK_SAMPLES;
                int left = o->length - position - i;
                if (left < RELEASE_SAMPLES)
                    e = e * (float)left / (float)RELEASE_SAMPLES;
                out[k + i] += e * value;
            }
        }
        k += m;
        position += m;
    }
    o->position = position;
    o->noise_hold = hold;
    o->noise_state = state;
    o->noise_value = value;
}

void oscillator_render(Oscillator *o, float *out, int n)
{
    while (n > 0 && o->active) {
        int left = o->length - o->position;
        if (left <= 0) {
            o->active = 0;
            break;
        }
        int run = n < left ? n : left;
        // The four-lane phase needs steps from 0 to half a period.
        bool lanes_fit = o->phase >= 0.0 && o->phase < 1.0 && o->start_frequency >= 0.0 &&
                         o->end_frequency >= 0.0 && o->start_frequency <= AUDIO_RATE / 2 &&
                         o->end_frequency <= AUDIO_RATE / 2;
        bool noise = o->waveform == WAVE_NOISE;
        if (noise && o->start_frequency == o->end_frequency && o->vibrato_depth == 0.0f) {
            noise_run(o, out, run);
        } else if (!noise && run >= GROUP && lanes_fit) {
            run -= run % GROUP;
            tone_groups(o, out, run / GROUP);
        } else {
            // Sweeping noise takes its hold length from the rate at each sample; a coarser
            // lookup would shift every later change of the held value.
            if (!noise)
                run = run < GROUP ? run : GROUP;
            for (int k = 0; k < run; k++)
                out[k] += oscillator_next(o);
        }
        out += run;
        n -= run;
    }
}

// ---------------------------------------------------------------- note texts

static int note_semitone(int letter)
{
    static const int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return letter >= 'a' && letter <= 'g' ? SEMITONES[letter - 'a'] : -1;
}

// Samples from the voice's position in units to `units` more, both ends rounded to whole
// samples from the start of the text. Cutting each note's own length to whole samples
// instead loses up to a sample per note, and voices with more notes run ahead of the
// others. Rounded rather than truncated: at 84 beats per minute 7 units are exactly 60000
// samples, but their double product is 59999.99999. Kept within 0 .. SILENT_WAIT so no
// text can overflow the count.
static int voice_advance(MusicVoice *voice, long units, double sample_unit)
{
    if (units < 0)
        units = 0;
    if (units > SILENT_WAIT)
        units = SILENT_WAIT;
    double start = floor((double)voice->units * sample_unit + 0.5);
    voice->units += units;
    double n = floor((double)voice->units * sample_unit + 0.5) - start;
    if (!(n > 0.0))
        return 0;
    return n >= (double)SILENT_WAIT ? SILENT_WAIT : (int)n;
}

struct DrumHit {
    int length;      // samples
    float factor;    // times the voice volume
    double start_rate, end_rate;
};
static const DrumHit KICK = {5760, 1.6f, 220, 40};
static const DrumHit SNARE = {4800, 1.1f, 3000, 1500};
static const DrumHit HIHAT = {1680, 0.45f, 9000, 9000};

void voice_read_token(MusicVoice *voice, const VoiceRecord *record, double sample_unit)
{
    const char *text = voice->text;
    Oscillator *o = &voice->osc;
    int wrapped = 0;
    for (;;) {
        while (text[voice->position] == ' ')
            voice->position++;
        if (text[voice->position] == '\0') {
            voice->position = 0;
            voice->units = 0;
            // An empty text, or one whose tokens are all skipped, has nothing to play.
            if (text[0] == '\0' || wrapped) {
                voice->wait = SILENT_WAIT;
                return;
            }
            wrapped = 1;
            continue;
        }
        char token[MAX_TOKEN + 1];
        int n = 0;
        while (n < MAX_TOKEN && text[voice->position] != '\0' && text[voice->position] != ' ')
            token[n++] = text[voice->position++];
        token[n] = '\0';

        long d = 1;
        if (char *slash = strchr(token, '/')) {
            d = strtol(slash + 1, nullptr, 10);
            *slash = '\0';
        }
        int kind;  // 0 rest, 1 drum, 2 note
        int semitone = 0;
        if (token[0] == 'r')
            kind = 0;
        else if (record->waveform == WAVE_NOISE)
            kind = 1;
        else if ((semitone = note_semitone(tolower((unsigned char)token[0]))) >= 0)
            kind = 2;
        else
            continue;  // not a note: skipped

        int length = voice_advance(voice, d, sample_unit);
        voice->wait = length;
        o->length = length;
        o->position = 0;
        if (kind == 0) {
            o->active = 0;
            return;
        }
        if (kind == 1) {
            const DrumHit *hit = token[0] == 'k' ? &KICK : token[0] == 's' ? &SNARE : &HIHAT;
            o->active = 1;
            o->waveform = WAVE_NOISE;
            o->length = hit->length;
            o->start_amplitude = hit->factor * record->volume;
            o->end_amplitude = 0.0f;
            o->start_frequency = hit->start_rate;
            o->end_frequency = hit->end_rate;
            o->vibrato_depth = 0.0f;
            return;
        }
        const char *octave = token + 1;
        if (token[1] == 'b' && isdigit((unsigned char)token[2])) {
            semitone -= 1;
            octave = token + 2;
        } else if (token[1] == '#') {
            semitone += 1;
            octave = token + 2;
        }
        long o_number = strtol(octave, nullptr, 10);
        double frequency = 440.0 * pow(2.0, ((double)semitone + 12.0 * (double)o_number - 57.0) / 12.0);
        o->active = 1;
        o->waveform = record->waveform;
        o->start_frequency = frequency;
        o->end_frequency = frequency;
        o->duty = record->duty;
        o->start_amplitude = record->volume;
        o->end_amplitude = record->volume * 0.55f;
        o->vibrato_depth = d >= 6 ? VIBRATO_DEPTH : 0.0f;
        return;
    }
}

// ---------------------------------------------------------------- effects

void effect_slot_load_step(EffectSlot *slot)
{
    const EffectStep *s = &slot->effect->steps[slot->step];
    Oscillator *o = &slot->osc;
    o->active = 1;
    o->waveform = s->waveform;
    o->duty = s->duty;
    o->start_frequency = s->start_frequency;
    o->end_frequency = s->end_frequency;
    o->start_amplitude = s->amplitude;
    o->end_amplitude = s->amplitude * 0.7f;
    o->length = (int)((double)s->duration * AUDIO_RATE / 1000.0);
    o->position = 0;
    o->vibrato_depth = 0.0f;
    slot->samples_left = o->length;
}

// ---------------------------------------------------------------- mixer

constexpr int CHUNK = 1024;  // samples mixed at a time

static void voice_render(MusicVoice *voice, const VoiceRecord *record, float *out, int n)
{
    int i = 0;
    while (i < n) {
        voice->wait--;
        if (voice->wait <= 0)
            voice_read_token(voice, record, synth.sample_unit);
        // The note now sounds for `wait` samples (at least this one) before the next token.
        int run = voice->wait < 1 ? 1 : voice->wait < n - i ? voice->wait : n - i;
        oscillator_render(&voice->osc, out + i, run);
        voice->wait -= run - 1;
        i += run;
    }
}

static void slot_render(EffectSlot *slot, float *out, int n)
{
    int i = 0;
    while (i < n && slot->effect) {
        int run = slot->samples_left < 1 ? 1 : slot->samples_left < n - i ? slot->samples_left : n - i;
        oscillator_render(&slot->osc, out + i, run);
        slot->samples_left -= run;
        i += run;
        if (slot->samples_left > 0)
            continue;
        slot->step++;
        if (slot->step >= slot->effect->step_count)
            slot->effect = nullptr;
        else
            effect_slot_load_step(slot);
    }
}

// The notes of a stopped or replaced tune, faded linearly from full to nothing over
// TUNE_FADE_SAMPLES, added to the music. A note that ends during the fade ends as usual.
static void fade_render(float *music, int n)
{
    float dying[CHUNK];
    int m = n < synth.fade_left ? n : synth.fade_left;
    memset(dying, 0, sizeof(float) * (size_t)m);
    for (Oscillator &o : synth.fading)
        oscillator_render(&o, dying, m);
    for (int i = 0; i < m; i++)
        music[i] += dying[i] * (float)(synth.fade_left - i) * (1.0f / TUNE_FADE_SAMPLES);
    synth.fade_left -= m;
}

void audio_render(int16_t *samples, int count)
{
    float music[CHUNK], effects[CHUNK];
    while (count > 0) {
        int n = count < CHUNK ? count : CHUNK;
        memset(music, 0, sizeof music);
        memset(effects, 0, sizeof effects);
        if (synth.current_tune >= 0) {
            const Tune *tune = &TUNES[synth.current_tune];
            for (int v = 0; v < tune->voice_count; v++)
                voice_render(&synth.voices[v], &tune->voices[v], music, n);
        }
        if (synth.fade_left > 0)
            fade_render(music, n);
        for (int s = 0; s < EFFECT_SLOTS; s++)
            slot_render(&synth.slots[s], effects, n);
        const float music_gain = synth.music_volume * MUSIC_WEIGHT;
        const float effects_gain = synth.effects_volume * EFFECTS_WEIGHT;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            Float4 mix = load4(music + i) * music_gain + load4(effects + i) * effects_gain;
            mix = mix < 1.0f ? mix : 1.0f;  // also turns a stray NaN into 1
            mix = mix > -1.0f ? mix : -1.0f;
            Short4 out = __builtin_convertvector(__builtin_convertvector(mix * OUTPUT_SCALE, Int4), Short4);
            memcpy(samples + i, &out, sizeof out);
        }
        for (; i < n; i++) {
            float mix = music[i] * music_gain + effects[i] * effects_gain;
            mix = mix <= 1.0f ? mix : 1.0f;
            mix = mix >= -1.0f ? mix : -1.0f;
            samples[i] = (int16_t)(mix * OUTPUT_SCALE);
        }
        samples += n;
        count -= n;
    }
}

// ---------------------------------------------------------------- device

void audio_callback(void *, uint8_t *stream, int length)
{
    audio_render((int16_t *)stream, length / 2);
}

void audio_open()
{
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16LSB;
    want.channels = 1;
    want.samples = 1024;
    want.callback = audio_callback;
    synth.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (synth.device != 0)
        SDL_PauseAudioDevice(synth.device, 0);
}

uint32_t audio_device() { return synth.device; }

void synth_lock()
{
    if (synth.device != 0)
        SDL_LockAudioDevice(synth.device);
}

void synth_unlock()
{
    if (synth.device != 0)
        SDL_UnlockAudioDevice(synth.device);
}
