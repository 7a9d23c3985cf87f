// The driver runs in a test: every end of a run, its early failures included, comes back as an
// exit code after the pause its end asks for (the doubles record the pause), and nothing ends
// the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/driver.h"
#include "doubles/doubles_test.h"
#include "support/console_capture.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ConsoleCapture;
using vornik::testing::ScratchDir;
using vornik::testing::system_double;
using vornik::testing::typed;

class RunDriverTest : public vornik::testing::DoublesTest {
 protected:
  // Runs the words with standard output and error captured; gives the exit code.
  int run(std::vector<std::string> words) {
    const ConsoleCapture console;
    forget_notices();
    const int code = run_driver(std::move(words));
    out_ = console.out();
    err_ = console.err();
    return code;
  }

  ScratchDir dir_;
  std::string out_;
  std::string err_;
};

TEST_F(RunDriverTest, EachEarlyFailureComesBackAfterThePause) {
  const std::string program = typed(dir_.path("vornik"));
  const std::string missing = typed(dir_.path("nothing.txt"));
  const struct {
    std::vector<std::string> words;
    const char* conf;  // vornik.conf beside the program; nullptr: none
    const char* err;
  } cases[] = {
      {{program}, "VRN_USER=alice\n", "Not enough arguments.\n"},
      {{program, "stat", missing},
       nullptr,
       "Config: File not found.\n\nMake sure vornik.conf exists in the same directory as the "
       "binary.\n"},
      {{program, "stat", missing},
       "VRN_CONFIG_DIR=x:\\nowhere\n",
       "Site config: File not found.\n\nMake sure you have edited vornik.conf and sites.conf "
       "exists.\n"},
      {{program, "stat", missing}, "", "User file: File not found.\n"},
      {{program, "stat", typed(dir_.path(""))},
       "",
       "User file: The path specified is a directory.\n"},
      {{program, "frobnicate", program + ".conf"}, "", "Unknown command.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    reset_doubles();
    std::remove(dir_.path("vornik.conf").c_str());
    if (c.conf != nullptr) {
      // The site file: sites.conf beside vornik.conf, where the settings name none.
      const std::string conf =
          std::string(c.conf).empty()
              ? "VRN_CONFIG_DIR=" + typed(dir_.path("")) + "\nVRN_CONFIG_SITES=sites.conf\n"
              : c.conf;
      dir_.write("vornik.conf", conf);
      dir_.write("sites.conf", "");
    }
    EXPECT_EQ(run(c.words), 1);
    EXPECT_EQ(err_, c.err);
    EXPECT_EQ(out_, "");
    EXPECT_EQ(system_double().events, std::vector<std::string>{"pause"});
  }
}

TEST_F(RunDriverTest, TheVersionReadsNoFileAndEndsWithoutAPause) {
  EXPECT_EQ(run({"vornik", "-v"}), 0);
  EXPECT_EQ(out_.rfind("Vornik ", 0), 0u);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(system_double().events, std::vector<std::string>{});
}

}  // namespace
}  // namespace vornik
