// test_workers.cpp -- the worker threads: every job runs once, and a wait sees what it wrote
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/workers.h"

namespace {
struct Sum {
    WorkerJob job;
    int from, to;      // adds the numbers from..to-1
    long long result;  // written by whoever runs the job
    int runs;
};
}  // namespace

static void sum_run(void *data)
{
    Sum *s = (Sum *)data;
    long long total = 0;
    for (int i = s->from; i < s->to; i++)
        total += i;
    s->result = total;
    s->runs++;
}

// Catches a wait that returns before its job ran, a job run twice (once by a worker and once
// by the waiting thread taking it from the queue) or lost, and results not visible after the
// wait. Waiting in both orders makes the main thread take queued jobs itself and wait for
// running ones.
TEST(Workers, EveryJobRunsOnceAndItsResultIsSeenAfterTheWait)
{
    ASSERT_GE(workers_count(), 1);
    ASSERT_LE(workers_count(), 7);
    for (bool backwards : {false, true}) {
        std::vector<Sum> sums(200);
        for (size_t i = 0; i < sums.size(); i++) {
            sums[i].job.run = sum_run;
            sums[i].job.data = &sums[i];
            sums[i].from = (int)i * 1000;
            sums[i].to = (int)i * 1000 + 20000;
            sums[i].result = -1;
            sums[i].runs = 0;
            workers_submit(&sums[i].job);
        }
        for (size_t k = 0; k < sums.size(); k++) {
            Sum &s = sums[backwards ? sums.size() - 1 - k : k];
            workers_wait(&s.job);
            EXPECT_TRUE(workers_done(&s.job));
            long long n = s.to - s.from;
            EXPECT_EQ(s.result, n * (s.from + s.to - 1) / 2) << "job " << s.from / 1000;
        }
        for (const Sum &s : sums)
            EXPECT_EQ(s.runs, 1) << "job " << s.from / 1000;
    }
}

// Catches a wait on a job never submitted that blocks, and a finished job that cannot be
// submitted again.
TEST(Workers, UnsubmittedJobsReturnAndFinishedJobsRunAgain)
{
    Sum s{};
    s.job.run = sum_run;
    s.job.data = &s;
    s.from = 0;
    s.to = 4;
    workers_wait(&s.job);  // never submitted
    EXPECT_FALSE(workers_done(&s.job));
    EXPECT_EQ(s.runs, 0);
    for (int round = 1; round <= 3; round++) {
        workers_submit(&s.job);
        workers_wait(&s.job);
        EXPECT_EQ(s.runs, round);
        EXPECT_EQ(s.result, 6);
    }
}

// Catches running here a job a worker already has or has run (it would run twice), or not
// running a queued one.
TEST(Workers, RunHereTakesOnlyQueuedJobs)
{
    std::vector<Sum> sums(64);
    for (Sum &s : sums) {
        s.job.run = sum_run;
        s.job.data = &s;
        s.from = 0;
        s.to = 200000;
        s.runs = 0;
        workers_submit(&s.job);
    }
    int here = 0;
    for (Sum &s : sums)
        here += workers_run_here(&s.job);
    for (Sum &s : sums) {
        workers_wait(&s.job);
        EXPECT_FALSE(workers_run_here(&s.job));
        EXPECT_EQ(s.runs, 1);
        EXPECT_EQ(s.result, 199999LL * 200000 / 2);
    }
    EXPECT_GT(here, 0) << "64 long jobs, few workers: some were still queued";
}
