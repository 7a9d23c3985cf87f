#include "app/driver.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::typed;

TEST(DriverTest, ConfigurationPathComesFromTheLastBackslashOfWordZero) {
  const struct {
    const char* program;
    const char* config;
  } cases[] = {
      {"C:\\tools\\vornik.exe", "C:\\tools\\vornik.conf"},
      {"C:\\tools\\bin.d\\vornik", "C:\\tools\\bin.d\\vornik.conf"},
      {"vornik", "vornik.conf"},
      {"vornik.exe", "vornik.conf"},
      {"C:/tools/vornik.exe", "vornik.conf"},  // a forward slash is an ordinary character
      {"/usr/local/bin/vornik", "vornik.conf"},
      {"\\\\server\\share\\vornik.exe", "\\\\server\\share\\vornik.conf"},
      {"C:\\tools/sub/vornik.exe", "C:\\vornik.conf"},
      {"..\\vornik", "..\\vornik.conf"},
      {"tools\\", "tools\\vornik.conf"},
      {"", "vornik.conf"},
  };
  for (const auto& c : cases) EXPECT_EQ(config_path_for(c.program, ""), c.config) << c.program;
}

// A bare name or a forward-slash path says nothing of where the program is: the vornik.conf
// beside the running program is read where one stands there, else the current folder's.
TEST(DriverTest, WordZeroWithoutABackslashFindsTheConfigurationBesideTheProgram) {
  ScratchDir dir;
  const std::string with_conf = typed(dir.make_dir("with")) + "\\";
  dir.write("with/vornik.conf", "VRN_USER=alice\n");
  const std::string without_conf = typed(dir.make_dir("without")) + "\\";
  const struct {
    const char* program;
    const std::string& folder;
    std::string config;
  } cases[] = {
      {"vornik", with_conf, with_conf + "vornik.conf"},
      {"C:/tools/vornik.exe", with_conf, with_conf + "vornik.conf"},
      {"vornik", without_conf, "vornik.conf"},
      {"C:\\tools\\vornik.exe", with_conf, "C:\\tools\\vornik.conf"},  // word 0 decides
  };
  for (const auto& c : cases) {
    EXPECT_EQ(config_path_for(c.program, c.folder), c.config) << c.program << " in " << c.folder;
  }
}

}  // namespace
}  // namespace vornik
