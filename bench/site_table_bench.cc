// Microbenchmarks of the site table: loading it, looking a folder up, and resolving a file's
// copies, at site tables of 100, 10,000 and 100,000 lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/site_config.h"
#include "lock/user_file.h"

namespace {

// A site file of `lines` groups, each a working folder and two mirrors; the folder looked up
// stands in the middle of the file.
std::string site_file(int lines) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vornik-bench-sites-" + std::to_string(lines) + ".conf");
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
      out << "C:\\Work\\Project" << i << " = \\\\server\\share\\Project" << i
          << " = D:\\Backup\\Project" << i << "\n";
    }
  }
  return path.string();
}

std::string middle_folder(int lines) { return "c:\\work\\project" + std::to_string(lines / 2); }

void BM_LoadSiteTable(benchmark::State& state) {
  const std::string path = site_file(static_cast<int>(state.range(0)));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    vornik::SiteConfig sites(path);
    benchmark::DoNotOptimize(sites.status());
  }
  state.SetComplexityN(state.range(0));
}

void BM_CopiesOf(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const vornik::SiteConfig sites(site_file(lines));
  const std::string folder = middle_folder(lines);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    benchmark::DoNotOptimize(sites.copies_of(folder));
  }
}

void BM_ResolveCopies(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const vornik::SiteConfig sites(site_file(lines));
  const std::string path = middle_folder(lines) + "\\Drawings\\Level 2\\Plan.dwg";
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    benchmark::DoNotOptimize(vornik::resolve_copy_list(sites, path));
  }
}

BENCHMARK(BM_LoadSiteTable)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiesOf)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ResolveCopies)->Arg(100)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
