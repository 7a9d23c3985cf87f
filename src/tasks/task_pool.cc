#include "tasks/task_pool.h"

namespace vornik {

class TaskPool::Task {
 public:
  explicit Task(std::function<void()> work) : work(std::move(work)) {}
  enum class State { waiting, running, done };
  std::function<void()> work;
  std::mutex mutex;
  std::condition_variable ended;
  State state = State::waiting;
};

TaskPool::TaskPool(std::size_t workers) : most_workers(workers == 0 ? 1 : workers) {}

TaskPool::~TaskPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  queued.notify_all();
  // The workers empty the queue before they end.
  for (std::thread& worker : workers) worker.join();
}

TaskPool::Job TaskPool::submit(std::function<void()> work, Place place) {
  Job job = std::make_shared<Task>(std::move(work));
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (place == Place::front) {
      queue.push_front(job);
    } else {
      queue.push_back(job);
    }
    // A worker more while the jobs waiting outnumber the idle workers (several handed in at
    // once find the workers of an earlier batch idle, but not enough of them).
    if (queue.size() > idle && workers.size() < most_workers) {
      workers.emplace_back([this] { this->work(); });
    }
  }
  queued.notify_one();
  return job;
}

bool TaskPool::run_if_waiting(Task& task) {
  {
    const std::lock_guard<std::mutex> lock(task.mutex);
    if (task.state != Task::State::waiting) return false;
    task.state = Task::State::running;
  }
  task.work();
  task.work = nullptr;  // what it captured goes now, on the thread that ran it
  {
    const std::lock_guard<std::mutex> lock(task.mutex);
    task.state = Task::State::done;
  }
  task.ended.notify_all();
  return true;
}

void TaskPool::finish(const Job& job) {
  if (run_if_waiting(*job)) return;
  std::unique_lock<std::mutex> lock(job->mutex);
  job->ended.wait(lock, [&] { return job->state == Task::State::done; });
}

bool TaskPool::done(const Job& job) {
  const std::lock_guard<std::mutex> lock(job->mutex);
  return job->state == Task::State::done;
}

void TaskPool::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      ++idle;
      queued.wait(lock, [this] { return stopping || !queue.empty(); });
      --idle;
      if (queue.empty()) return;  // stopping, and nothing left
      job = std::move(queue.front());
      queue.pop_front();
    }
    // A job finished on its caller's thread meanwhile is skipped.
    run_if_waiting(*job);
  }
}

}  // namespace vornik
