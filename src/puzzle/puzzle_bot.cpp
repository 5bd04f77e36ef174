// puzzle_bot.cpp -- the automatic player of the headless test run
//
// It plays through puzzle_mouse like a person: a press on a random loose piece, six moves
// of 34 % of the remaining way towards its place (with a little jitter), then a release.

#include <cstdlib>

#include "core/screen.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

static const int BOT_MOVES = 6;
static const float BOT_STRIDE = 0.34f;  // share of the remaining way per move
static const float BOT_JITTER = 4.0f;   // pixels on each axis

static void bot_pick_up()
{
    int loose[MAX_PIECES];
    int n = 0;
    for (int i = 0; i < puzzle.piece_count; i++)
        if (!puzzle.pieces[i].placed)
            loose[n++] = i;
    if (n == 0)
        return;
    int chosen = loose[rand() % n];
    puzzle.bot.chosen = chosen;
    const Piece *p = &puzzle.pieces[chosen];
    puzzle_mouse(POINTER_PRESS, (int)(p->x + 0.5f * cell_width()), (int)(p->y + 0.5f * cell_height()));
    if (puzzle.drag_group >= 0) {
        puzzle.bot.dragging = 1;
        puzzle.bot.steps = 0;
    } else {
        puzzle.bot.dragging = 0;
    }
}

static void bot_move()
{
    double u1 = random_unit();
    double u2 = random_unit();
    const Piece *p = &puzzle.pieces[puzzle.bot.chosen];
    float target_x = correct_x(p->col) + (float)(2 * BOT_JITTER * u1 - BOT_JITTER);
    float target_y = correct_y(p->row) + (float)(2 * BOT_JITTER * u2 - BOT_JITTER);
    int x = (int)(puzzle.drag_x + BOT_STRIDE * (target_x - p->x));
    int y = (int)(puzzle.drag_y + BOT_STRIDE * (target_y - p->y));
    puzzle_mouse(POINTER_MOTION, x, y);
    int before = puzzle.bot.steps++;
    if (before >= BOT_MOVES - 1) {
        puzzle_mouse(POINTER_RELEASE, x, y);
        puzzle.bot.dragging = 0;
    }
}

void puzzle_bot_step()
{
    if (puzzle.finished)
        return;
    if (puzzle.bot.dragging)
        bot_move();
    else
        bot_pick_up();
}
