// puzzle_tick.cpp -- the fixed 1/60 s step: timer, animation timers, confetti and the showers

#include <cmath>
#include <cstdlib>

#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

// red, white, gold, red, white
const uint32_t CONFETTI_COLOURS[5] = {0x002d1ec8, 0x00ffffff, 0x005abee6, 0x002d1ec8, 0x00ffffff};

static const float GRAVITY = 0.12f;
static const float TERMINAL_SPEED = 2.2f;
static const float AIR_DRAG = 0.985f;
static const float FLUTTER = 0.6f;
static const float FLOOR_Y = 746.0f;  // below the screen: the slot is freed
static const int SHOWER_EVERY = 7;
static const int SHOWER_LAST_TICK = 718;

// The slot search carries on from piece to piece instead of restarting: slots already passed are
// in use, and a slot just filled has a life above 0, so the loop steps over it.
void puzzle_spawn_confetti(int count, float x, float y, float speed)
{
    int slot = 0;
    for (int n = 0; n < count; n++) {
        while (slot < CONFETTI_SLOTS && puzzle.confetti[slot].life > 0)
            slot++;
        if (slot == CONFETTI_SLOTS)
            return;  // the store is full: the rest are simply not made
        Confetti *c = &puzzle.confetti[slot];
        // For random_unit between 0 and 1 the angle runs from -2.8 to -0.35 radians, where the
        // sine is negative. As y grows downwards, each piece starts upwards, to the left or right.
        float a = (float)(random_unit() * 2.45 - 2.8);
        float s = (float)((random_unit() * 0.6 + 0.4) * speed);
        c->phase = (float)(random_unit() * 6.28);
        c->spin = (float)(random_unit() * 0.6 - 0.3);
        c->colour = rand() % 5;
        c->life = rand() % 120 + 160;
        c->x = x;
        c->y = y;
        c->vx = cosf(a) * s;
        c->vy = sinf(a) * s;
    }
}

void puzzle_tick()
{
    int t0 = puzzle.timer;
    puzzle.timer = t0 + 1;
    if (puzzle.jump_timer > 0)
        puzzle.jump_timer--;
    if (puzzle.milestone_timer > 0)
        puzzle.milestone_timer--;
    if (puzzle.wiggle_timer > 0)
        puzzle.wiggle_timer--;
    glide_tick();

    // While finished, three pieces fall at timer values 7, 14 and so on up to 714; the next
    // multiple, 721, would need t0 = 720, past the last tick.
    if (puzzle.finished && t0 <= SHOWER_LAST_TICK && (t0 + 1) % SHOWER_EVERY == 0)
        puzzle_spawn_confetti(3, (float)(40 + random_unit() * 920), 50, 2.5f);

    for (int i = 0; i < CONFETTI_SLOTS; i++) {
        Confetti *c = &puzzle.confetti[i];
        if (c->life <= 0)
            continue;
        c->life--;
        // Only the fall is capped; an upward speed is negative and passes unchanged.
        c->vy = c->vy + GRAVITY < TERMINAL_SPEED ? c->vy + GRAVITY : TERMINAL_SPEED;
        c->vx *= AIR_DRAG;
        // The sway is added to the position and not to vx, so the drag never wears it out.
        c->x += c->vx + FLUTTER * sinf(c->phase);
        c->y += c->vy;
        c->phase += c->spin;
        if (c->y > FLOOR_Y)
            c->life = 0;
    }

    // The piece is cleared one tick after the timer reaches 0, not on the same tick.
    if (puzzle.hint_timer > 0)
        puzzle.hint_timer--;
    else
        puzzle.hint_piece = -1;
    if (puzzle.hint_pose_timer > 0)
        puzzle.hint_pose_timer--;
}
