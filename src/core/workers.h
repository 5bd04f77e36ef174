// workers.h -- a few threads for work that only computes pixels: decoding pictures and
// cutting piece images while the main thread goes on
//
// A job is plain data handed over whole: the main thread fills it and submits it, a worker
// runs it, and the main thread reads its results only after workers_wait has returned. A job
// never touches the renderer, textures or any game state; everything else of the game stays
// on the main thread.

#pragma once

#include <atomic>

// Filled by the caller: run(data) is what the worker does. The rest is the queue's.
struct WorkerJob {
    void (*run)(void *data);
    void *data;
    std::atomic<int> state{0};  // 0 new or collected, 1 queued, 2 running, 3 done
    WorkerJob *next = nullptr;  // in the queue
};

// Queues the job for the next free worker (the workers start on the first call). The job
// must stay where it is until workers_wait has returned for it; a job that is still queued
// or running must not be submitted again.
void workers_submit(WorkerJob *job);

// Returns once the job has run; a job still waiting in the queue is taken out and run
// right here instead, so a wait never idles behind other queued work. Afterwards everything
// the job wrote is visible to the caller and the job may be reused. A job never submitted
// returns at once.
void workers_wait(WorkerJob *job);

// Runs the job right here if it is still waiting in the queue and returns true; false when a
// worker has it already, it has run, or it was never submitted. A thread that waits for one
// of several jobs can so take on the others first instead of idling behind them.
bool workers_run_here(WorkerJob *job);

// True once the job has run (its results may then be read after workers_wait, which no
// longer blocks); never blocks.
bool workers_done(const WorkerJob *job);

// The number of worker threads: one fewer than the processors, at least 1, at most 7.
int workers_count();
