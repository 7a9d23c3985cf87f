// Jobs on a pool whose lines come out in the order the jobs were handed in, however they
// finish: the lock removals of checkin_dir run side by side while the walk goes on, and
// their failure lines stand where they would stand had each run before the next file.
#ifndef VORNIK_TASKS_ORDERED_JOBS_H
#define VORNIK_TASKS_ORDERED_JOBS_H

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

#include "tasks/task_pool.h"

namespace vornik {

class OrderedJobs {
 public:
  // The jobs run on `pool`; their lines go to `lines`.
  OrderedJobs(TaskPool& pool, std::ostream& lines);
  // Finishes every job and puts out its lines.
  ~OrderedJobs();
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Hands in a job that writes its lines to the stream it is given and says whether it
  // succeeded. The lines of jobs handed in before it that have ended come out now. Where
  // the last job took less time than handing one to a worker costs (a local disk, not a
  // share), and at the first job, it runs here and now, after the jobs before it.
  void submit(std::function<bool(std::ostream& lines)> work);
  // Finishes every job handed in, in order, and puts out their lines: before anything else
  // is said, asked or ended. False when any job handed in so far failed.
  bool flush();

 private:
  struct Entry {
    TaskPool::Job job;
    std::shared_ptr<std::ostringstream> lines;
    std::shared_ptr<bool> succeeded;
  };
  // Puts out the lines of the first entry once it has ended (waiting for it when `wait`).
  bool put_out_first(bool wait);

  TaskPool& pool;
  std::ostream& lines;
  std::deque<Entry> entries;
  bool all_succeeded = true;
  // How long the last job took, in microseconds, as it measured itself. The first job runs
  // here and now, as if the one before had been quick.
  std::shared_ptr<std::atomic<long long>> last_took = std::make_shared<std::atomic<long long>>(0);
};

}  // namespace vornik

#endif  // VORNIK_TASKS_ORDERED_JOBS_H
