#include "app/stat_dir_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/console.h"
#include "app/failure_text.h"
#include "app/owner_lines.h"
#include "copy/file_helpers.h"
#include "lock/tree_walk.h"
#include "lock/user_file.h"
#include "platform/clock.h"

namespace vornik {

namespace {
constexpr std::int64_t seconds_per_day = 86400;

struct Tally {
  std::size_t visited = 0;
  std::size_t held = 0;
  std::size_t held_by_user = 0;
  std::size_t shown = 0;
};

struct NoLevelState {};

// The line of a held file: its path, the holder, the e-mail when there is one, since when
// when asked, and how many of its copies are marked when not all are (of those that could be
// reached).
std::string held_line(const std::string& path, const UserFile& file, const std::string& since) {
  std::string line = path + ": " + file.owner_name();
  if (!file.owner_email().empty()) line += " <" + file.owner_email() + ">";
  line += since;
  const std::size_t locked = file.locked_copies();
  const std::size_t copies = file.reachable_copies();
  if (locked < copies) {
    line += " [locked at " + std::to_string(locked) + " of " + std::to_string(copies) + " copies]";
  }
  return line;
}

// The entry of a file: held (its holder, since when, which copies are marked) or, where
// only an office program has it open, with no holder.
nlohmann::ordered_json file_entry(const std::string& path, const UserFile& file, bool yours,
                                  std::int64_t taken) {
  nlohmann::ordered_json copies = nlohmann::ordered_json::array();
  const std::vector<std::string> copy_list = file.copies();
  const std::vector<bool> locked = file.copies_locked();
  for (std::size_t i = 0; i < copy_list.size(); ++i) {
    // Whether a lock stands where the copy's folder could not be reached is unknown.
    const nlohmann::ordered_json lock = file.copy_reachable(i)
                                            ? nlohmann::ordered_json(static_cast<bool>(locked[i]))
                                            : nlohmann::ordered_json();
    copies.push_back({{"path", copy_list[i]}, {"locked", lock}});
  }
  const bool held = file.is_checked_out();
  const std::string since = taken != 0 ? iso_8601_text(taken) : std::string();
  const auto text_or_null = [](bool shown, const std::string& text) {
    return shown ? nlohmann::ordered_json(text) : nlohmann::ordered_json();
  };
  return {{"path", path},
          {"holder", text_or_null(held, file.owner_name())},
          {"email", text_or_null(held, file.owner_email())},
          {"yours", yours},
          {"since", text_or_null(held && !since.empty(), since)},
          {"copies", copies}};
}

// The owner files of a file as JSON: a field the file does not hold is null; the time is
// local time as the owner file gives it, "YYYY-MM-DDTHH:MM".
nlohmann::ordered_json open_entries(const std::vector<OwnerFile>& owners) {
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const OwnerFile& owner : owners) {
    const auto text_or_null = [](const std::string& text) {
      return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
    };
    std::string since = owner.owner.since;
    if (!since.empty()) since[10] = 'T';
    entries.push_back({{"program", owner.program},
                       {"name", text_or_null(owner.owner.name)},
                       {"computer", text_or_null(owner.owner.computer)},
                       {"since", text_or_null(since)},
                       {"copy", owner.copy}});
  }
  return entries;
}

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string date_and_minute(const platform::LocalTime& local, char between) {
  return std::to_string(local.year) + "-" + two_digits(local.month) + "-" + two_digits(local.day) +
         between + two_digits(local.hour) + ":" + two_digits(local.minute);
}
}  // namespace

std::string since_text(std::int64_t moment) {
  platform::LocalTime local;
  if (!platform::to_local_time(moment, local)) return std::string();
  return " since " + date_and_minute(local, ' ');
}

std::string iso_8601_text(std::int64_t moment) {
  platform::LocalTime local;
  if (!platform::to_local_time(moment, local)) return std::string();
  const int offset = local.utc_offset < 0 ? -local.utc_offset : local.utc_offset;
  return date_and_minute(local, 'T') + ":" + two_digits(local.second) +
         (local.utc_offset < 0 ? "-" : "+") + two_digits(offset / 3600) + ":" +
         two_digits(offset / 60 % 60);
}

bool print_stat_dir_report(RunContext& context, std::ostream& out, std::ostream& errors,
                           const Config& config, const SiteConfig& sites, const std::string& path,
                           const StatDirOptions& options, std::int64_t now) {
  const std::string user = config.settings().user;
  Tally tally;
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  // Each group folder is asked once for the whole walk (the run's context), and named once
  // when it cannot be reached, before the line of the first file with a copy under it.
  // With --open, the lines of open files follow those of held files.
  std::vector<std::string> open_lines;
  const auto visit = [&](const std::string& file_path, NoLevelState&) {
    UserFile file(context, config, sites, file_path);
    Failures unreached;
    file.report_unreachable(&unreached);
    say_failures(errors, unreached);
    ++tally.visited;
    if (file.status() != RecordStatus::ready) return;
    const std::vector<OwnerFile> owners =
        options.open ? file.owner_files() : std::vector<OwnerFile>();
    const bool held = file.is_checked_out();
    const bool yours = held && file.owner_name() == user;
    // The lock file's time is asked for only when something shows it or depends on it.
    const bool needs_time = held && (options.ages || options.json || options.older_than >= 0);
    const std::int64_t taken = needs_time ? file.lock_taken() : 0;
    bool shown = held && !(options.mine && !yours);
    if (shown && options.older_than >= 0 &&
        (taken == 0 || now - taken <= options.older_than * seconds_per_day)) {
      shown = false;
    }
    if (held) ++tally.held;
    if (yours) ++tally.held_by_user;
    if (shown) ++tally.shown;
    if (options.json) {
      if (!shown && owners.empty()) return;
      nlohmann::ordered_json entry = file_entry(file_path, file, yours, taken);
      if (options.open) entry["open"] = open_entries(owners);
      files.push_back(std::move(entry));
      return;
    }
    if (shown) {
      const std::string since = options.ages && taken != 0 ? since_text(taken) : std::string();
      print_line(out, held_line(file_path, file, since));
    }
    if (!owners.empty()) open_lines.push_back(file_path + ": " + open_summary(owners));
  };
  bool all_listed = true;
  const auto unlistable = [&](const std::string& folder, platform::SystemError why) {
    print_line(errors, "Could not list folder '" + folder + "'" + reason_part(why) + ".");
    all_listed = false;
    return true;  // the rest of the tree is still listed
  };

  if (is_directory(path)) {
    // The mirror folders of the tree are listed ahead of the walk, several at once.
    FolderPrefetch prefetch(sites, context.group_folders, context.pool());
    walk_tree<NoLevelState>(context, path, visit, unlistable, &prefetch);
  } else {
    NoLevelState level;
    visit(path, level);
  }

  const std::vector<std::string>& unreachable = context.group_folders.unreachable();
  const bool complete = all_listed && unreachable.empty();
  if (options.json) {
    nlohmann::ordered_json document = {{"folder", path},
                                       {"files", files},
                                       {"visited", tally.visited},
                                       {"checked_out", tally.held},
                                       {"checked_out_by_you", tally.held_by_user}};
    if (!unreachable.empty()) document["unreachable"] = unreachable;
    document["complete"] = complete;
    // Bytes that are not UTF-8 (a POSIX name in another encoding) become U+FFFD.
    print_line(out, document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return complete;
  }
  for (const std::string& line : open_lines) print_notice(out, line);
  if (tally.shown > 0 || !open_lines.empty()) print_line(out, "");
  std::string summary =
      std::to_string(tally.held) + " of " + std::to_string(tally.visited) + " files checked out";
  if (tally.held_by_user > 0) summary += ", " + std::to_string(tally.held_by_user) + " by you";
  print_line(out, summary + ".");
  return complete;
}

}  // namespace vornik
