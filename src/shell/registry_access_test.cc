#include "shell/registry_access.h"

#include <gtest/gtest.h>

#include "doubles/doubles_test.h"
#include "doubles/process_end.h"
#include "doubles/registry_double.h"

namespace vornik {
namespace {

using platform::RegistryRoot;
using vornik::testing::registry_double;
using vornik::testing::run_to_end;

constexpr char overflow[] = "Attempted buffer overflow detected.\n";

class RegistryAccessTest : public vornik::testing::DoublesTest {};

TEST_F(RegistryAccessTest, JoinedTextsMustFitTheirCapacity) {
  const struct {
    std::size_t a, b, c;
    bool fits;
  } cases[] = {
      {100, 159, 0, true},   {100, 160, 0, false}, {100, 100, 59, true},
      {100, 100, 60, false}, {259, 0, 0, true},    {260, 0, 0, false},
  };
  for (const auto& c : cases) {
    std::u16string joined;
    const auto outcome = run_to_end([&] {
      bounded_concat(joined, text_capacity, std::u16string(c.a, u'a'), std::u16string(c.b, u'b'),
                     std::u16string(c.c, u'c'));
    });
    SCOPED_TRACE(std::to_string(c.a) + "+" + std::to_string(c.b) + "+" + std::to_string(c.c));
    if (c.fits) {
      EXPECT_FALSE(outcome.exit_code);
      EXPECT_EQ(joined.size(), c.a + c.b + c.c);
    } else {
      EXPECT_EQ(outcome.exit_code, 1);
      EXPECT_EQ(outcome.error_output, overflow);
      EXPECT_LT(joined.size(), text_capacity);  // never more than fits
    }
  }
}

TEST_F(RegistryAccessTest, TextsAreWrittenAndReadBack) {
  const auto outcome = run_to_end([] {
    write_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u"Name", u"value");
    write_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u"", u"");
    EXPECT_EQ(read_registry_text(RegistryRoot::current_user, u"software\\a\\b", u"name"), u"value");
    EXPECT_EQ(read_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u""), u"");
  });
  EXPECT_FALSE(outcome.exit_code);
  // An empty text is its terminator alone.
  EXPECT_EQ(registry_double().keys["hkcu\\software\\a\\b"][""].size(), 2U);
  EXPECT_TRUE(registry_double().has_key("HKCU\\Software\\A"));
}

TEST_F(RegistryAccessTest, FailuresEndTheProcessWithTheirMessage) {
  const auto missing_value =
      run_to_end([] { read_registry_text(RegistryRoot::classes_root, u".zzz", u""); });
  EXPECT_EQ(missing_value.exit_code, 1);
  EXPECT_EQ(missing_value.error_output,
            "Failed retrieving registry value length.  Error number: 2\n");
  EXPECT_TRUE(registry_double().has_key("HKCR\\.zzz"));  // reading created the key, empty

  registry_double().create_fails["HKCR"] = 5;
  const auto denied = run_to_end(
      [] { write_registry_text(RegistryRoot::classes_root, u"Directory\\x", u"", u"v"); });
  EXPECT_EQ(denied.exit_code, 1);
  EXPECT_EQ(denied.error_output, "Failed opening registry key.  Error number: 5\n");

  registry_double().put_text("HKCU\\k", "", "a longer value");
  registry_double().reported_size = 4;  // the value grew after its size was asked
  const auto grown = run_to_end([] { read_registry_text(RegistryRoot::current_user, u"k", u""); });
  EXPECT_EQ(grown.exit_code, 1);
  EXPECT_EQ(grown.error_output, "Failed retrieving registry value.  Error number: 234\n");
}

TEST_F(RegistryAccessTest, StoredBytesOfAnySizeAreReadWithinTheBuffer) {
  const struct {
    std::vector<unsigned char> bytes;
    std::optional<std::uint32_t> reported_size;
    std::u16string text;
  } cases[] = {
      {{'a', 0, 'b', 0}, std::nullopt, u"ab"},  // no terminator stored
      {{'a', 0, 'b'}, std::nullopt, u"a"},      // an odd last byte is no code unit
      {{'a', 0, 0, 0, 'b', 0}, std::nullopt, u"a"}, {{}, std::nullopt, u""},
      {{'a', 0, 'b', 0, 0, 0}, 0xFFFFFFFFU, u"ab"},  // a size no text of ours has
  };
  for (const auto& c : cases) {
    reset_doubles();
    registry_double().put_bytes("HKCR\\k", "", c.bytes);
    registry_double().reported_size = c.reported_size;
    std::u16string text;
    const auto outcome =
        run_to_end([&] { text = read_registry_text(RegistryRoot::classes_root, u"k", u""); });
    EXPECT_FALSE(outcome.exit_code) << outcome.error_output;
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace vornik
