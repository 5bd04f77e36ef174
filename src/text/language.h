// language.h -- the 32 interface languages, their messages and the current language

#pragma once

constexpr int LANGUAGE_COUNT = 32;
constexpr int LANGUAGE_DANISH = 0;
constexpr int LANGUAGE_ENGLISH = 5;
constexpr int MESSAGE_COUNT = 33;  // messages 0..32

// Chooses the current language from `requested` (a code or locale name, or null), then
// SDL's preferred locales, LANGUAGE, LC_ALL, LC_MESSAGES and LANG; English otherwise.
// Also sets the Russian-locale flag. Call once at start-up.
void detect_language(const char *requested);

// Index 0..31 of a code or locale name ("en", "pt_BR.UTF-8", "nn_NO", ...), or -1.
int find_language(const char *text);

int current_language();
void set_language(int index);          // ignored unless 0..31
const char *language_code(int index);  // index 0..31
int language_is_rtl(int index);        // 1 for he, ar, fa, ur
int russian_locale();

// Message n (0..MESSAGE_COUNT - 1) of the current language with its "{1}"/"{2}" placeholders;
// an empty text for any other n.
const char *message_text(int n);

// "%d" of value, and the message reference "\x01%d" of n, each in the next of 16
// rotating buffers: valid until 16 more calls of either.
const char *number_text(int value);
const char *message_ref_text(int n);
