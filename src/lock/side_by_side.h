// Calls to a file's copies that do not depend on each other, made side by side where they go
// far: on a share each call is a round trip, and a command that waits for one copy after
// another waits for the sum of them. Which copies are far the run learns from the first ask
// of their group folders (GroupFolders::slow); on a local disk nothing is far and every call
// is made here, one after another, as it always was.
#ifndef VORNIK_LOCK_SIDE_BY_SIDE_H
#define VORNIK_LOCK_SIDE_BY_SIDE_H

#include <cstddef>
#include <vector>

#include "tasks/task_pool.h"

namespace vornik {

// Runs each(i) once for every i below count: those that far(i) says go far side by side on
// the pool's workers and this thread, the others here, one after another. Returns once all
// have run. With fewer than two far calls everything runs here, in order. each(i) may touch
// only what belongs to index i (and the file system).
template <typename Far, typename Each>
void side_by_side(TaskPool& pool, std::size_t count, const Far& far, const Each& each) {
  std::vector<std::size_t> away;
  std::vector<std::size_t> here;
  for (std::size_t i = 0; i < count; ++i) (far(i) ? away : here).push_back(i);
  if (away.size() < 2) {
    for (std::size_t i = 0; i < count; ++i) each(i);
    return;
  }
  std::vector<TaskPool::Job> jobs;
  for (std::size_t k = 1; k < away.size(); ++k) {
    const std::size_t i = away[k];
    jobs.push_back(pool.submit([&each, i] { each(i); }));
  }
  each(away[0]);
  for (const std::size_t i : here) each(i);
  for (const TaskPool::Job& job : jobs) TaskPool::finish(job);
}

}  // namespace vornik

#endif  // VORNIK_LOCK_SIDE_BY_SIDE_H
