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

float oscillator_next(Oscillator *o)
{
    if (!o->active)
        return 0.0f;
    if (o->position >= o->length) {
        o->active = 0;
        return 0.0f;
    }
    double t = (double)o->position / o->length;
    double f = o->start_frequency + t * (o->end_frequency - o->start_frequency);
    if (o->vibrato_depth != 0.0f)
        f *= exp2f(sinf(2.0f * (float)o->position * 3.14159f * VIBRATO_RATE / (float)AUDIO_RATE) *
                   o->vibrato_depth / 12.0f);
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

// ---------------------------------------------------------------- note texts

static int note_semitone(int letter)
{
    static const int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return letter >= 'a' && letter <= 'g' ? SEMITONES[letter - 'a'] : -1;
}

// Samples for d units, kept within 0 .. SILENT_WAIT so no text can overflow the count.
static int duration_samples(long d, double sample_unit)
{
    double n = (double)d * sample_unit;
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

        int length = duration_samples(d, sample_unit);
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

void audio_render(int16_t *samples, int count)
{
    for (int i = 0; i < count; i++) {
        float music = 0.0f, effects = 0.0f;
        if (synth.current_tune >= 0) {
            const Tune *tune = &TUNES[synth.current_tune];
            for (int v = 0; v < tune->voice_count; v++) {
                MusicVoice *voice = &synth.voices[v];
                voice->wait--;
                if (voice->wait <= 0)
                    voice_read_token(voice, &tune->voices[v], synth.sample_unit);
                music += oscillator_next(&voice->osc);
            }
        }
        for (int s = 0; s < EFFECT_SLOTS; s++) {
            EffectSlot *slot = &synth.slots[s];
            if (!slot->effect)
                continue;
            effects += oscillator_next(&slot->osc);
            slot->samples_left--;
            if (slot->samples_left > 0)
                continue;
            slot->step++;
            if (slot->step >= slot->effect->step_count)
                slot->effect = nullptr;
            else
                effect_slot_load_step(slot);
        }
        float mix = music * synth.music_volume * MUSIC_WEIGHT + effects * synth.effects_volume * EFFECTS_WEIGHT;
        if (!(mix <= 1.0f))
            mix = 1.0f;
        else if (!(mix >= -1.0f))
            mix = -1.0f;
        samples[i] = (int16_t)(mix * OUTPUT_SCALE);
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
