// The site table loader, copies_of and resolve_copies on any bytes: the site file before the
// first NUL byte, paths to look up after it, one a line. The first lookups of a run scan the
// table and later ones use its index; both must answer alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/site_config.h"
#include "lock/user_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type split = input.find('\0');
  const std::string site_file = input.substr(0, split);
  std::vector<std::string> paths;
  if (split != std::string::npos) {
    std::string rest = input.substr(split + 1);
    for (std::string::size_type end; (end = rest.find('\n')) != std::string::npos;) {
      paths.push_back(rest.substr(0, end));
      rest.erase(0, end + 1);
    }
    paths.push_back(rest);
  }
  if (paths.size() > 32) paths.resize(32);

  const vornik::SiteConfig sites = vornik::SiteConfig::from_text(site_file);
  if (sites.status() != vornik::LoadStatus::loaded) __builtin_trap();
  std::vector<std::vector<std::string>> scanned;
  scanned.reserve(paths.size());
  for (const std::string& path : paths) scanned.push_back(sites.copies_of(path));
  for (std::size_t i = 0; i < vornik::SiteConfig::scanned_lookups; ++i) {
    sites.copies_of("\x01 past the scanned lookups");
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (sites.copies_of(paths[i]) != scanned[i]) __builtin_trap();
    const std::vector<std::string> copies = vornik::resolve_copy_list(sites, paths[i]);
    if (copies.empty()) __builtin_trap();  // the path itself, at least
  }
  return 0;
}
