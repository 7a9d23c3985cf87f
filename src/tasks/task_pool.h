// The one place where the program runs work side by side: a bounded pool of worker threads.
// Callers hand it independent calls to the file system (a mirror folder's listing, a lock
// file's removal, a copy to one mirror) and later finish each: the call has run by then,
// and what it wrote into its own variables can be read. Everything else stays on the
// calling thread, in its order.
#ifndef VORNIK_TASKS_TASK_POOL_H
#define VORNIK_TASKS_TASK_POOL_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vornik {

// A call to the file system quicker than this, in microseconds, is not worth handing to a
// worker: the handing over costs about as much (a local disk, not a share). Its users then
// make such calls on their own thread. The tests of the pool's users set it to 0, so that
// every call goes to a worker.
inline long long worth_a_worker_microseconds = 500;

class TaskPool {
 public:
  class Task;
  using Job = std::shared_ptr<Task>;
  // Where a job joins the queue: at its end, or at its front (a walk that goes depth first
  // needs the folders it found last soonest).
  enum class Place { back, front };

  // At most `workers` jobs run at once; the threads start with the first jobs.
  explicit TaskPool(std::size_t workers);
  // Finishes every job handed in.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Hands in a job; it runs on a worker as soon as one is free.
  Job submit(std::function<void()> work, Place place = Place::back);
  // Returns once the job has run: one that no worker has started yet runs here and now, on
  // the calling thread, so that finishing never waits behind the jobs queued before it.
  static void finish(const Job& job);
  // Whether the job has run (without waiting for it).
  static bool done(const Job& job);

 private:
  void work();
  // Runs the job on this thread if nobody has started it; true when it did.
  static bool run_if_waiting(Task& task);

  std::size_t most_workers;
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<Job> queue;
  std::vector<std::thread> workers;
  std::size_t idle = 0;
  bool stopping = false;
};

}  // namespace vornik

#endif  // VORNIK_TASKS_TASK_POOL_H
