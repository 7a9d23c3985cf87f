#include "tasks/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tasks/ordered_jobs.h"

namespace vornik {
namespace {

using std::chrono::milliseconds;

TEST(TaskPoolTest, RunsEveryJobWithAtMostItsWorkersAtOnce) {
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::vector<int> results(64, 0);
  {
    TaskPool pool(3);
    std::vector<TaskPool::Job> jobs;
    jobs.reserve(64);
    for (int i = 0; i < 64; ++i) {
      jobs.push_back(pool.submit([&, i] {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(milliseconds(1));
        results[i] = i * i;
        --running;
      }));
    }
    for (int i = 0; i < 64; i += 2)
      TaskPool::finish(jobs[i]);  // some finished, the rest at the end
  }
  for (int i = 0; i < 64; ++i) EXPECT_EQ(results[i], i * i);
  // Three workers, and the calling thread when it finished a job nobody had started.
  EXPECT_LE(most.load(), 4);
  EXPECT_GE(most.load(), 2);
}

TEST(TaskPoolTest, FinishingAJobNobodyStartedRunsItOnTheCallingThread) {
  TaskPool pool(1);
  std::atomic<bool> release{false};
  const TaskPool::Job blocker = pool.submit([&] {
    while (!release) std::this_thread::sleep_for(milliseconds(1));
  });
  std::thread::id ran_on;
  const TaskPool::Job queued = pool.submit([&] { ran_on = std::this_thread::get_id(); });
  // The only worker is held: finishing the queued job must not wait for it.
  TaskPool::finish(queued);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_TRUE(TaskPool::done(queued));
  EXPECT_FALSE(TaskPool::done(blocker));
  release = true;
  TaskPool::finish(blocker);
  EXPECT_TRUE(TaskPool::done(blocker));
}

TEST(TaskPoolTest, JobsAtTheFrontRunFirst) {
  TaskPool pool(1);
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  std::vector<int> order;
  const TaskPool::Job blocker = pool.submit([&] {
    started = true;
    while (!release) std::this_thread::sleep_for(milliseconds(1));
  });
  while (!started) std::this_thread::sleep_for(milliseconds(1));
  // The only worker is held: the rest queue, and it takes them in queue order.
  std::vector<TaskPool::Job> jobs;
  jobs.reserve(4);
  for (int i = 0; i < 3; ++i) jobs.push_back(pool.submit([&order, i] { order.push_back(i); }));
  jobs.push_back(pool.submit([&order] { order.push_back(9); }, TaskPool::Place::front));
  release = true;
  for (const TaskPool::Job& job : jobs) {
    while (!TaskPool::done(job)) std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_EQ(order, (std::vector<int>{9, 0, 1, 2}));
}

TEST(OrderedJobsTest, LinesComeOutInTheOrderTheJobsWereHandedIn) {
  std::ostringstream out;
  TaskPool pool(4);
  bool all = true;
  {
    OrderedJobs<std::string> jobs(pool, [&out](std::string& lines) { out << lines; });
    for (int i = 0; i < 20; ++i) {
      jobs.submit([i](std::string& lines) {
        // Later jobs finish sooner.
        std::this_thread::sleep_for(milliseconds(20 - i));
        lines += "job " + std::to_string(i) + "\n";
        return i != 7;
      });
      if (i == 9) {
        // Before anything else is said, everything handed in so far is out.
        EXPECT_FALSE(jobs.flush());
        std::string expected;
        for (int j = 0; j <= 9; ++j) expected += "job " + std::to_string(j) + "\n";
        EXPECT_EQ(out.str(), expected);
        out << "question\n";
      }
    }
    all = jobs.flush();
  }
  EXPECT_FALSE(all);  // job 7 failed
  std::string expected;
  for (int j = 0; j < 20; ++j) {
    expected += "job " + std::to_string(j) + "\n";
    if (j == 9) expected += "question\n";
  }
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace vornik
