// A file system held in memory for the tests, in the place of the host's while it lives
// (platform::use_file_system): folders and files by their paths as the program writes them
// (backslashes; letter case counts), a clock of its own for the waits, a count of the calls,
// and failures staged at any call and path: what a share, a full disk or another program
// does, which cannot be staged for real. Its calls may come from several threads (one at a
// time); the test's own calls to it come from the test's thread while no command runs.
#ifndef VORNIK_TESTS_DOUBLES_FAKE_FILE_SYSTEM_H
#define VORNIK_TESTS_DOUBLES_FAKE_FILE_SYSTEM_H

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vornik::testing {

class FakeFileSystem {
 public:
  // The calls a failure or a hook can be staged at.
  enum class Call {
    stat,
    make_folder,
    remove,
    open_read,
    create_new,
    write,
    flush_to_disk,
    close,
    move_replacing,
    move_without_replacing,
    search_open,
    read_head,
  };
  // How a staged call fails: what the operating system would answer. refused_move is a
  // file system that refuses every move that never replaces (as some share clients do);
  // deleted_then_refused a client that deletes the destination and then fails the move.
  enum class Failure {
    access_denied,
    disk_full,
    sharing_violation,
    refused_move,
    deleted_then_refused,
    gone,  // the path, or a folder on its way, is not there
  };

  // The error a staged failure gives, as the host's code (what last_error() then says).
  static platform::SystemError error_of(Failure failure);

  // Empty but for the folders named; the table in use before it is back once it goes.
  explicit FakeFileSystem(const std::vector<std::string>& folders = {});
  ~FakeFileSystem();
  FakeFileSystem(const FakeFileSystem&) = delete;
  FakeFileSystem& operator=(const FakeFileSystem&) = delete;

  void add_folder(const std::string& path);
  // A file with its bytes and modification time (seconds since 1970; 0: the clock's now).
  void add_file(const std::string& path, const std::string& bytes, std::int64_t modified = 0);
  // Removes a file, or a folder with everything in it, as another program would.
  void erase(const std::string& path);

  // What stands at a path: its bytes for a file, nothing for a folder or nothing there.
  std::optional<std::string> file(const std::string& path) const;
  bool is_folder(const std::string& path) const;
  // The names of a folder's entries, sorted.
  std::vector<std::string> names_in(const std::string& folder) const;

  // The call fails at the path (every time, or the next `times` times) as `failure` says. A
  // path ending in "*" stands for every path that begins with the rest (the temporary files
  // "~vrn*" of a folder).
  void fail(Call call, const std::string& path, Failure failure, int times = -1);
  // Runs `hook` just before the call at the path (once; "*" as for fail).
  void before(Call call, const std::string& path, std::function<void()> hook);

  // How many calls of a kind were made; the milliseconds waited on the clock.
  int calls(Call call) const;
  std::int64_t waited_milliseconds() const { return waited; }

 private:
  struct Node {
    bool folder = false;
    std::string bytes;
    std::int64_t modified = 0;
    std::uint64_t index = 0;
  };
  struct Staged {
    Call call;
    std::string path;
    Failure failure;
    int times;
  };
  struct Hook {
    Call call;
    std::string path;
    std::function<void()> run;
  };
  friend struct FakeTable;

  std::map<std::string, Node> nodes;
  std::vector<Staged> failures;
  std::vector<Hook> hooks;
  std::map<Call, int> counted;
  std::int64_t now = 1'800'000'000;
  std::int64_t waited = 0;
  std::uint64_t next_index = 1;
  FakeFileSystem* previous;
  const platform::FileSystem* previous_table;
};

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_FAKE_FILE_SYSTEM_H
