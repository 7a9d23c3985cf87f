#include "tasks/ordered_jobs.h"

namespace vornik {

OrderedJobs::OrderedJobs(TaskPool& pool, std::ostream& lines) : pool(pool), lines(lines) {}

OrderedJobs::~OrderedJobs() { flush(); }

void OrderedJobs::submit(std::function<bool(std::ostream& lines)> work) {
  while (!entries.empty() && put_out_first(false)) {
  }
  Entry entry{nullptr, std::make_shared<std::ostringstream>(), std::make_shared<bool>(false)};
  entry.job = pool.submit(
      [work = std::move(work), out = entry.lines, ok = entry.succeeded] { *ok = work(*out); });
  entries.push_back(std::move(entry));
}

bool OrderedJobs::put_out_first(bool wait) {
  Entry& first = entries.front();
  if (wait) {
    pool.finish(first.job);
  } else if (!pool.done(first.job)) {
    return false;
  }
  lines << first.lines->str() << std::flush;
  all_succeeded = *first.succeeded && all_succeeded;
  entries.pop_front();
  return true;
}

bool OrderedJobs::flush() {
  while (!entries.empty()) put_out_first(true);
  return all_succeeded;
}

}  // namespace vornik
