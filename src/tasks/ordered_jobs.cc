/*
 * Runs jobs either here or on the pool and writes their text to lines in the order they were
 * submitted. Each pooled job's text waits in its own string stream until every job before it has
 * been written.
 */
#include "tasks/ordered_jobs.h"

#include <chrono>

namespace vornik {

OrderedJobs::OrderedJobs(TaskPool& pool, std::ostream& lines) : pool(pool), lines(lines) {}

OrderedJobs::~OrderedJobs() { flush(); }

namespace {
long long microseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}
}  // namespace

void OrderedJobs::submit(std::function<bool(std::ostream& lines)> work) {
  const long long took = last_took->load();
  // A job runs here when the last job's own measure is below worth_a_worker_microseconds; the
  // queued jobs are flushed first so that its text follows theirs.
  if (took >= 0 && took < worth_a_worker_microseconds) {
    flush();
    const auto start = std::chrono::steady_clock::now();
    all_succeeded = work(lines) && all_succeeded;
    lines << std::flush;
    last_took->store(microseconds_since(start));
    return;
  }
  // Writes each queued job that has already ended, stopping at the first one still running, so
  // that order holds.
  while (!entries.empty() && put_out_first(false)) {
  }
  Entry entry{nullptr, std::make_shared<std::ostringstream>(), std::make_shared<bool>(false)};
  entry.job = pool.submit(
      [work = std::move(work), out = entry.lines, ok = entry.succeeded, took = last_took] {
        const auto start = std::chrono::steady_clock::now();
        *ok = work(*out);
        took->store(microseconds_since(start));
      });
  entries.push_back(std::move(entry));
}

bool OrderedJobs::put_out_first(bool wait) {
  Entry& first = entries.front();
  if (wait) {
    TaskPool::finish(first.job);
  } else if (!TaskPool::done(first.job)) {
    return false;
  }
  lines << first.lines->str() << std::flush;
  // all_succeeded stays false once any job fails; the job's flag is read only after the job has
  // ended.
  all_succeeded = *first.succeeded && all_succeeded;
  entries.pop_front();
  return true;
}

bool OrderedJobs::flush() {
  while (!entries.empty()) put_out_first(true);
  return all_succeeded;
}

}  // namespace vornik
