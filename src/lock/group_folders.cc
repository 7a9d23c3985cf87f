/*
 * Keeps one answer per group folder from the file system, whether it exists and whether asking
 * took long, so each folder is asked at most once in a run. folder_of asks at the first question
 * and stores the answer in the map; ask_ahead fills the same map for several folders at once on a
 * pool. slow and under_slow only read stored answers and never ask. report puts each unreachable
 * folder into not_reached once, and adds at most one failure per folder.
 */
#include "lock/group_folders.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "config/text.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

std::string folder_to_ask(const std::string& folder) {
  // Only an ASCII letter and a colon count: "m:" becomes "m:\", while "m:\docs" or a share path is
  // passed on as it stands.
  const bool bare_drive =
      folder.size() == 2 && folder[1] == ':' &&
      ((folder[0] >= 'a' && folder[0] <= 'z') || (folder[0] >= 'A' && folder[0] <= 'Z'));
  return bare_drive ? folder + "\\" : folder;
}

namespace {
// Asks the file system whether the folder is there, and notes whether that was slow.
void ask_folder(const std::string& folder, bool& reachable, bool& slow) {
  const auto start = std::chrono::steady_clock::now();
  reachable = platform::file_system().stat(folder_to_ask(folder)).found;
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  // This flag later decides whether calls to the copies under the folder run side by side.
  slow = took.count() >= worth_a_worker_microseconds;
}
}  // namespace

GroupFolders::Folder& GroupFolders::folder_of(const std::string& folder) {
  const auto found = folders.find(folder);
  if (found != folders.end()) return found->second;
  // operator[] adds a default Folder, reachable until the ask says otherwise; std::map keeps the
  // reference valid through later inserts.
  Folder& added = folders[folder];
  ask_folder(folder, added.reachable, added.slow);
  return added;
}

bool GroupFolders::asked_from(const std::string& lower_path, const std::string& folder) {
  // A path that lies_under finds under the lowered folder proves the folder is there, so it is not
  // asked; an empty folder stands for the path as typed.
  return !folder.empty() && !lies_under(lower_path, to_lower(folder));
}

void GroupFolders::ask_ahead(const std::string& lower_path,
                             const std::vector<std::string>& candidates, TaskPool& pool) {
  std::vector<std::string> unasked;
  for (const std::string& folder : candidates) {
    if (!asked_from(lower_path, folder) || folders.count(folder) != 0) continue;
    if (std::find(unasked.begin(), unasked.end(), folder) == unasked.end()) {
      unasked.push_back(folder);
    }
  }
  // With one folder nothing runs side by side, so it is left for folder_of at its first question.
  if (unasked.size() < 2) return;  // asked where it is needed, as always
  // Each answer goes to a record of its own, filled in by its worker; the map only here.
  std::vector<Folder> answers(unasked.size());
  std::vector<TaskPool::Job> jobs;
  for (std::size_t i = 1; i < unasked.size(); ++i) {
    jobs.push_back(pool.submit([&answers, &unasked, i] {
      ask_folder(unasked[i], answers[i].reachable, answers[i].slow);
    }));
  }
  // The calling thread asks the first folder itself instead of waiting idle.
  ask_folder(unasked[0], answers[0].reachable, answers[0].slow);
  // Every job must finish here, since the lambdas hold references to answers and unasked.
  for (const TaskPool::Job& job : jobs) TaskPool::finish(job);
  for (std::size_t i = 0; i < unasked.size(); ++i) folders[unasked[i]] = answers[i];
}

bool GroupFolders::under_slow(const std::string& path) const {
  return std::any_of(folders.begin(), folders.end(), [&path](const auto& entry) {
    // Scans every stored folder and compares the path with the keys exactly as they were stored.
    return entry.second.slow && (path == entry.first || lies_under(path, entry.first));
  });
}

bool GroupFolders::slow(const std::string& folder) const {
  const auto found = folders.find(folder);
  return found != folders.end() && found->second.slow;
}

bool GroupFolders::reachable(const std::string& folder) { return folder_of(folder).reachable; }

bool GroupFolders::reachable_from(const std::string& lower_path, const std::string& folder) {
  return !asked_from(lower_path, folder) || reachable(folder);
}

void GroupFolders::report(const std::string& folder, Failures* failures) {
  Folder& known = folder_of(folder);
  // listed and reported are kept apart: a call with null failures still lists the folder but
  // leaves reported false, so a later call with failures adds its one failure.
  if (!known.reachable && !known.listed) {
    known.listed = true;
    not_reached.push_back(folder);
  }
  if (known.reported || failures == nullptr) return;
  known.reported = true;
  failures->push_back({Failure::Kind::unreachable, folder, {}, {}, {}});
}

}  // namespace vornik
