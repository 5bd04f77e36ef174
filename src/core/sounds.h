// sounds.h -- the tune and sound-effect numbers that play_tune and play_effect take

#pragma once

enum TuneNumber {
    TUNE_NONE = -1,     // stops the music
    TUNE_MAP = 0,       // the title and the map
    TUNE_PUZZLE_1 = 1,  // the three puzzle tunes, one picked at random per puzzle
    TUNE_PUZZLE_2 = 2,
    TUNE_PUZZLE_3 = 3,
    TUNE_JINGLE = 4,    // only in the sound test
};
constexpr int TUNE_COUNT = 5;

enum EffectNumber {
    EFFECT_PICK_UP = 0,   // a piece picked up
    EFFECT_DROP = 1,      // dropped without joining
    EFFECT_SNAP = 2,      // a group laid in its correct place
    EFFECT_JOIN = 3,      // groups joined
    EFFECT_HINT = 4,      // a hint; also each quarter of the pieces placed
    EFFECT_SHUFFLE = 5,   // loose pieces shuffled
    EFFECT_CLICK = 6,     // a button, a marker, the title, the language key
    EFFECT_FOOTSTEP = 7,  // every 10th tick of the mascot's walk
    EFFECT_SET_OFF = 8,   // a piece count chosen: the mascot sets off
    EFFECT_COMPLETE = 9,  // the last piece laid
};
constexpr int EFFECT_COUNT = 10;
