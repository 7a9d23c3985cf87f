#include "config/site_config.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using List = std::vector<std::string>;

TEST(SiteConfigTest, MissingFileOrDirectoryGivesStatusOne) {
  ScratchDir dir;
  const SiteConfig missing(dir.path("missing.conf"));
  EXPECT_EQ(missing.status(), LoadStatus::cannot_open);
  EXPECT_EQ(missing.copies_of("c:\\a"), List{});
  EXPECT_EQ(SiteConfig(dir.make_dir("sub")).status(), LoadStatus::cannot_open);
  EXPECT_EQ(SiteConfig("\\").status(), LoadStatus::cannot_open);  // both settings empty
}

TEST(SiteConfigTest, GroupsAsTheFileListsThem) {
  const struct {
    const char* file;
    const char* asked;
    List expected;
  } cases[] = {
      {"", "c:\\a", {}},
      {"c:\\a=D:\\B\n", "C:\\A", {"c:\\a", "d:\\b"}},
      {"c:\\a=D:\\B\n", "D:\\b", {"c:\\a", "d:\\b"}},
      {"c:\\a=D:\\B", "d:\\b", {"c:\\a", "d:\\b"}},  // last line without a line feed
      {"c:\\a=D:\\B\r\n", "d:\\b", {"c:\\a", "d:\\b"}},
      {" \tc:\\a \t=  d:\\b\t\n", "c:\\a", {"c:\\a", "d:\\b"}},
      {"c:\\a\nc:\\b=d:\\b\n", "c:\\a", {}},  // no "=": records nothing
      {"c:\\a\nc:\\b=d:\\b\n", "d:\\b", {"c:\\b", "d:\\b"}},
      {"#c:\\a=d:\\b\n", "c:\\a", {}},
      {"#c:\\a=d:\\b\n", "#c:\\a", {}},
      {"  #c:\\a=d:\\b\n", "#c:\\a", {"#c:\\a", "d:\\b"}},  // only column one makes a comment
      {"c:\\a==d:\\b\n", "d:\\b", {"c:\\a", "", "d:\\b"}},
      {"c:\\a=\n", "c:\\a", {"c:\\a", ""}},
      {"=c:\\a\n", "", {"", "c:\\a"}},
      {"x:\\1=x:\\2\nc:\\a=\n=d:\\a\n", "", {"c:\\a", ""}},  // the first empty entry decides
      {"c:\\a=d:\\a\nc:\\a=e:\\a\n", "c:\\a", {"c:\\a", "d:\\a"}},
      {"c:\\a=d:\\a\nc:\\a=e:\\a\n", "e:\\a", {"c:\\a", "e:\\a"}},
      {"c:\\a=d:\\b=c:\\a\n", "c:\\a", {"c:\\a", "d:\\b", "c:\\a"}},
      {"c:\\a=d:\\b=e:\\c\n", "e:\\c", {"c:\\a", "d:\\b", "e:\\c"}},
      // An entry written with a backslash at its end names the folder without it, as the
      // text before a path's backslashes is looked up: a drive, a share, a folder.
      {"W:\\ = M:\\\n", "w:", {"w:", "m:"}},
      {"W:\\ = M:\\\n", "w:\\", {}},
      {"c:\\work\\ = \\\\Server\\Share\\Docs\\\n",
       "c:\\work",
       {"c:\\work", "\\\\server\\share\\docs"}},
      {"c:\\a\\=d:\\b\n", "c:\\a", {"c:\\a", "d:\\b"}},
      {"c:\\a\\\\=d:\\b\n", "c:\\a\\", {"c:\\a\\", "d:\\b"}},  // one backslash only
      {"c:/a=d:\\b\n", "c:\\a", {}},                           // so does the kind of separator
      {"c:\\a=d:\\b\n", "c:\\a ", {}},                         // and a blank
      {"c:\\a=d:\\b\n\nc:\\e=c:\\f\n", "c:\\f", {"c:\\e", "c:\\f"}},
      {"C:\\Work Docs=\\\\Server\\Share\n",
       "c:\\work docs",
       {"c:\\work docs", "\\\\server\\share"}},
      {"c:\\\xC4=d:\\\xE4\n", "C:\\\xC4", {"c:\\\xC4", "d:\\\xE4"}},  // only A to Z fold
  };
  for (const auto& c : cases) {
    const SiteConfig sites = SiteConfig::from_text(c.file);
    EXPECT_EQ(sites.status(), LoadStatus::loaded) << c.file;
    // The first lookups of a run scan the entries, later ones use an index: both answer alike.
    for (std::size_t lookup = 0; lookup <= SiteConfig::scanned_lookups + 1; ++lookup) {
      ASSERT_EQ(sites.copies_of(c.asked), c.expected)
          << "file: " << c.file << " asked: " << c.asked << " lookup " << lookup;
    }
  }
}

}  // namespace
}  // namespace vornik
