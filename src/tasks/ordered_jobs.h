// Jobs on a pool whose output comes out in the order the jobs were handed in, however they
// finish: the lock removals of checkin_dir run side by side while the walk goes on, and
// their failures stand where they would stand had each run before the next file.
#ifndef VORNIK_TASKS_ORDERED_JOBS_H
#define VORNIK_TASKS_ORDERED_JOBS_H

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "tasks/task_pool.h"

namespace vornik {

// Output: what a job reports (a list of failures), handed to put_out in order.
template <typename Output>
class OrderedJobs {
 public:
  OrderedJobs(TaskPool& pool, std::function<void(Output&)> put_out)
      : pool(pool), put_out(std::move(put_out)) {}
  // Finishes every job and puts out its output.
  ~OrderedJobs() { flush(); }
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Hands in a job that fills the output it is given and says whether it succeeded. The
  // output of jobs handed in before it that have ended comes out now. Where the last job took
  // less time than handing one to a worker costs (a local disk, not a share), and at the
  // first job, it runs here and now, after the jobs before it.
  void submit(std::function<bool(Output& output)> work) {
    const long long took = last_took->load();
    if (took >= 0 && took < worth_a_worker_microseconds) {
      flush();
      const auto start = std::chrono::steady_clock::now();
      Output output{};
      all_succeeded = work(output) && all_succeeded;
      put_out(output);
      last_took->store(microseconds_since(start));
      return;
    }
    while (!entries.empty() && put_out_first(false)) {
    }
    Entry entry{nullptr, std::make_shared<Output>(), std::make_shared<bool>(false)};
    entry.job = pool.submit(
        [work = std::move(work), out = entry.output, ok = entry.succeeded, took = last_took] {
          const auto start = std::chrono::steady_clock::now();
          *ok = work(*out);
          took->store(microseconds_since(start));
        });
    entries.push_back(std::move(entry));
  }

  // Finishes every job handed in, in order, and puts out their output: before anything else
  // is said, asked or ended. False when any job handed in so far failed.
  bool flush() {
    while (!entries.empty()) put_out_first(true);
    return all_succeeded;
  }

 private:
  struct Entry {
    TaskPool::Job job;
    std::shared_ptr<Output> output;
    std::shared_ptr<bool> succeeded;
  };

  static long long microseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  // Puts out the output of the first entry once it has ended (waiting for it when `wait`).
  bool put_out_first(bool wait) {
    Entry& first = entries.front();
    if (wait) {
      TaskPool::finish(first.job);
    } else if (!TaskPool::done(first.job)) {
      return false;
    }
    put_out(*first.output);
    all_succeeded = *first.succeeded && all_succeeded;
    entries.pop_front();
    return true;
  }

  TaskPool& pool;
  std::function<void(Output&)> put_out;
  std::deque<Entry> entries;
  bool all_succeeded = true;
  // How long the last job took, in microseconds, as it measured itself. The first job runs
  // here and now, as if the one before had been quick.
  std::shared_ptr<std::atomic<long long>> last_took = std::make_shared<std::atomic<long long>>(0);
};

}  // namespace vornik

#endif  // VORNIK_TASKS_ORDERED_JOBS_H
