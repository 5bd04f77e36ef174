// workers.cpp -- a few threads for work that only computes pixels
//
// One queue under one mutex; a job's state changes only under it, so whoever sees a job
// done through the mutex (workers_wait) also sees everything the job wrote. The pool is
// made once and never torn down: the threads are detached and wait on the queue until the
// process ends, so no mode of the game has to stop them on its way out.

#include "core/workers.h"

#include <condition_variable>
#include <mutex>
#include <thread>

enum { JOB_NEW = 0, JOB_QUEUED = 1, JOB_RUNNING = 2, JOB_DONE = 3 };

constexpr int MAX_WORKERS = 7;

struct WorkerPool {
    std::mutex lock;
    std::condition_variable queued;    // a job was queued
    std::condition_variable finished;  // a job is done
    WorkerJob *head = nullptr, *tail = nullptr;
    int count = 0;
};

// Made on first use and never destroyed (see above).
static WorkerPool *pool;

static void workers_run(WorkerPool *p, WorkerJob *job, std::unique_lock<std::mutex> &held)
{
    job->state.store(JOB_RUNNING, std::memory_order_relaxed);
    held.unlock();
    job->run(job->data);
    held.lock();
    job->state.store(JOB_DONE, std::memory_order_release);
    p->finished.notify_all();
}

static void worker_main(WorkerPool *p)
{
    std::unique_lock<std::mutex> held(p->lock);
    for (;;) {
        p->queued.wait(held, [p] { return p->head != nullptr; });
        WorkerJob *job = p->head;
        p->head = job->next;
        if (!p->head)
            p->tail = nullptr;
        job->next = nullptr;
        workers_run(p, job, held);
    }
}

static int workers_wanted()
{
    int processors = (int)std::thread::hardware_concurrency();
    int n = processors - 1;
    return n < 1 ? 1 : n > MAX_WORKERS ? MAX_WORKERS : n;
}

static WorkerPool *workers_pool()
{
    // Started from the main thread only (every submit comes from it), so no race here.
    if (!pool) {
        pool = new WorkerPool;
        pool->count = workers_wanted();
        for (int i = 0; i < pool->count; i++)
            std::thread(worker_main, pool).detach();
    }
    return pool;
}

int workers_count() { return workers_pool()->count; }

void workers_submit(WorkerJob *job)
{
    WorkerPool *p = workers_pool();
    std::lock_guard<std::mutex> held(p->lock);
    job->next = nullptr;
    job->state.store(JOB_QUEUED, std::memory_order_relaxed);
    if (p->tail)
        p->tail->next = job;
    else
        p->head = job;
    p->tail = job;
    p->queued.notify_one();
}

// Takes a queued job out of the queue; false when a worker already has it.
static bool workers_unqueue(WorkerPool *p, WorkerJob *job)
{
    WorkerJob *before = nullptr;
    for (WorkerJob *j = p->head; j; before = j, j = j->next) {
        if (j != job)
            continue;
        if (before)
            before->next = j->next;
        else
            p->head = j->next;
        if (p->tail == j)
            p->tail = before;
        j->next = nullptr;
        return true;
    }
    return false;
}

void workers_wait(WorkerJob *job)
{
    if (job->state.load(std::memory_order_acquire) == JOB_NEW)
        return;
    WorkerPool *p = workers_pool();
    std::unique_lock<std::mutex> held(p->lock);
    if (job->state.load(std::memory_order_relaxed) == JOB_QUEUED && workers_unqueue(p, job))
        workers_run(p, job, held);
    p->finished.wait(held, [job] { return job->state.load(std::memory_order_relaxed) == JOB_DONE; });
}

bool workers_run_here(WorkerJob *job)
{
    if (job->state.load(std::memory_order_acquire) != JOB_QUEUED)
        return false;
    WorkerPool *p = workers_pool();
    std::unique_lock<std::mutex> held(p->lock);
    if (job->state.load(std::memory_order_relaxed) != JOB_QUEUED || !workers_unqueue(p, job))
        return false;
    workers_run(p, job, held);
    return true;
}

bool workers_done(const WorkerJob *job) { return job->state.load(std::memory_order_acquire) == JOB_DONE; }
