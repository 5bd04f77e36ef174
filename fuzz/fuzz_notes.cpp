// fuzz_notes.cpp -- the synthesizer's note-text reader: any bytes as the note text of every
// voice of a tune, read token by token and played through the mixer
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sound/music.h"
#include "sound/sound_local.h"
#include "sound/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReader in{data, size};
    int tune = in.byte() % TUNE_COUNT;
    std::string text = in.rest();
    const char *notes = text.c_str();  // cut at its first NUL, like every text in the tables
    size_t length = strlen(notes);

    // Token by token, on every kind of voice the tunes have.
    play_tune(tune);
    double unit = synth.sample_unit;
    for (int v = 0; v < TUNES[tune].voice_count; v++) {
        MusicVoice voice;
        voice.text = notes;
        for (int t = 0; t < 64; t++) {
            voice_read_token(&voice, &TUNES[tune].voices[v], unit);
            FUZZ_CHECK(voice.position >= 0 && (size_t)voice.position <= length);
            FUZZ_CHECK(voice.wait >= 0 && voice.wait <= (1 << 30));
            FUZZ_CHECK(voice.osc.length >= 0);
        }
    }

    // Through the mixer: the tune's voices all read the fuzzed text.
    for (int v = 0; v < MUSIC_VOICES; v++) {
        synth.voices[v].text = notes;
        synth.voices[v].position = 0;
        synth.voices[v].wait = 0;
    }
    static int16_t samples[1200];
    audio_render(samples, 1200);
    for (int16_t s : samples)
        FUZZ_CHECK(s >= -30000 && s <= 30000);
    synth = Synth{};  // nothing of this input (its text, a fading note) reaches the next
    return 0;
}
