/* first_frame_shim.c -- preloaded into the game by bench/measure.py to time its start-up and
 * its frames.
 *
 * With VOK_FIRST_FRAME_FILE it notes the CLOCK_MONOTONIC time around a few SDL calls of the
 * start-up (so the report can say where the time goes) and, right after the first
 * SDL_RenderPresent, writes them with the peak resident set so far to that file and ends the
 * process, with the processor time the game used so far.
 *
 * With VOK_FRAME_LOG instead the game runs on, and every SDL_RenderPresent, SDL_Delay and
 * SDL_WaitEventTimeout is written to that file as "name start_ns end_ns", so that the time
 * a frame was busy (from the end of one present to the start of the next, less the time spent
 * sleeping or waiting for events) can be worked out afterwards.
 *
 * Only the benchmark loads it; the game itself has no timing hooks. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

#define MAX_MARKS 32
static struct {
    const char *name;
    long long ns;
} marks[MAX_MARKS];
static int mark_count;

static long long now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void mark(const char *name)
{
    if (mark_count < MAX_MARKS) {
        marks[mark_count].name = name;
        marks[mark_count].ns = now_ns();
        mark_count++;
    }
}

static void *next(const char *symbol) { return dlsym(RTLD_NEXT, symbol); }

static long status_kb(const char *key)
{
    FILE *f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    size_t n = strlen(key);
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (!strncmp(line, key, n))
            kb = strtol(line + n, NULL, 10);
    fclose(f);
    return kb;
}

static int frame_log = -1;  /* VOK_FRAME_LOG, open for appending; -1 without */

__attribute__((constructor)) static void shim_loaded(void)
{
    mark("loaded");
    const char *path = getenv("VOK_FRAME_LOG");
    if (path)
        frame_log = open(path, O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0644);
}

static void frame_log_line(const char *name, long long start, long long end)
{
    char line[96];
    int n = snprintf(line, sizeof line, "%s %lld %lld\n", name, start, end);
    if (frame_log >= 0 && n > 0 && write(frame_log, line, (size_t)n) < 0)
        frame_log = -1;
}

void SDL_Delay(unsigned ms)
{
    static void (*real)(unsigned);
    if (!real)
        real = (void (*)(unsigned))next("SDL_Delay");
    long long start = now_ns();
    real(ms);
    if (frame_log >= 0)
        frame_log_line("delay", start, now_ns());
}

typedef union SDL_Event SDL_Event;

int SDL_WaitEventTimeout(SDL_Event *event, int timeout)
{
    static int (*real)(SDL_Event *, int);
    if (!real)
        real = (int (*)(SDL_Event *, int))next("SDL_WaitEventTimeout");
    long long start = now_ns();
    int r = real(event, timeout);
    if (frame_log >= 0)
        frame_log_line("wait", start, now_ns());
    return r;
}

int SDL_Init(unsigned flags)
{
    static int (*real)(unsigned);
    if (!real)
        real = (int (*)(unsigned))next("SDL_Init");
    mark("sdl_init");
    int r = real(flags);
    mark("sdl_init_done");
    return r;
}

SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, unsigned flags)
{
    static SDL_Window *(*real)(const char *, int, int, int, int, unsigned);
    if (!real)
        real = (SDL_Window * (*)(const char *, int, int, int, int, unsigned)) next("SDL_CreateWindow");
    mark("window");
    SDL_Window *r = real(title, x, y, w, h, flags);
    mark("window_done");
    return r;
}

SDL_Renderer *SDL_CreateRenderer(SDL_Window *window, int index, unsigned flags)
{
    static SDL_Renderer *(*real)(SDL_Window *, int, unsigned);
    if (!real)
        real = (SDL_Renderer * (*)(SDL_Window *, int, unsigned)) next("SDL_CreateRenderer");
    mark("renderer");
    SDL_Renderer *r = real(window, index, flags);
    mark("renderer_done");
    return r;
}

int SDL_RenderSetLogicalSize(SDL_Renderer *renderer, int w, int h)
{
    static int (*real)(SDL_Renderer *, int, int);
    if (!real)
        real = (int (*)(SDL_Renderer *, int, int))next("SDL_RenderSetLogicalSize");
    int r = real(renderer, w, h);
    mark("logical_size");  /* just before init_images */
    return r;
}

unsigned SDL_OpenAudioDevice(const char *device, int iscapture, const void *desired, void *obtained,
                             int allowed_changes)
{
    static unsigned (*real)(const char *, int, const void *, void *, int);
    if (!real)
        real = (unsigned (*)(const char *, int, const void *, void *, int))next("SDL_OpenAudioDevice");
    mark("audio");
    unsigned r = real(device, iscapture, desired, obtained, allowed_changes);
    mark("audio_done");
    return r;
}

int SDL_RenderClear(SDL_Renderer *renderer)
{
    static int (*real)(SDL_Renderer *);
    static int seen;
    if (!real)
        real = (int (*)(SDL_Renderer *))next("SDL_RenderClear");
    if (!seen++)
        mark("first_clear");
    return real(renderer);
}

void SDL_RenderPresent(SDL_Renderer *renderer)
{
    static void (*real)(SDL_Renderer *);
    if (!real)
        real = (void (*)(SDL_Renderer *))next("SDL_RenderPresent");
    if (frame_log >= 0) {
        long long start = now_ns();
        real(renderer);
        frame_log_line("present", start, now_ns());
        return;
    }
    mark("present");
    real(renderer);
    mark("presented");
    const char *path = getenv("VOK_FIRST_FRAME_FILE");
    FILE *f = path ? fopen(path, "w") : NULL;
    if (f) {
        struct rusage use;
        getrusage(RUSAGE_SELF, &use);  /* every thread of the game, Mesa's included */
        long long cpu_us = (long long)(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000000LL +
                           use.ru_utime.tv_usec + use.ru_stime.tv_usec;
        fprintf(f, "hwm_kb %ld\n", status_kb("VmHWM:"));
        fprintf(f, "cpu_us %lld\n", cpu_us);
        for (int i = 0; i < mark_count; i++)
            fprintf(f, "%s %lld\n", marks[i].name, marks[i].ns);
        fclose(f);
    }
    _exit(0);
}
