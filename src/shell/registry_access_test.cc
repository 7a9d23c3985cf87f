/*
 * Checks how wide texts are joined within text_capacity and how registry text values are written
 * and read against the registry double. Each RegistryFailure is caught as its line, so a test can
 * compare the line that stopped the work.
 */
#include "shell/registry_access.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "doubles/doubles_test.h"
#include "doubles/registry_double.h"

namespace vornik {
namespace {

using platform::RegistryRoot;
using vornik::testing::registry_double;

constexpr char overflow[] = "Attempted buffer overflow detected.";

// Runs registry work; gives the line of the failure that stopped it, or nothing.
template <typename Work>
std::optional<std::string> failure_of(Work work) {
  try {
    work();
  } catch (const RegistryFailure& failure) {
    return failure.line;
  }
  return std::nullopt;
}

class RegistryAccessTest : public vornik::testing::DoublesTest {};

// Each step needs the text so far, plus the next part, plus a terminator, to fit in 260: 100+159+1
// fits, but 100+160+1 does not. On failure the destination keeps what was joined before the check,
// or stays empty when a alone is too long.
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
    const auto failure = failure_of([&] {
      bounded_concat(joined, text_capacity, std::u16string(c.a, u'a'), std::u16string(c.b, u'b'),
                     std::u16string(c.c, u'c'));
    });
    SCOPED_TRACE(std::to_string(c.a) + "+" + std::to_string(c.b) + "+" + std::to_string(c.c));
    if (c.fits) {
      EXPECT_EQ(failure, std::nullopt);
      EXPECT_EQ(joined.size(), c.a + c.b + c.c);
    } else {
      EXPECT_EQ(failure, overflow);
      EXPECT_LT(joined.size(), text_capacity);  // never more than fits
    }
  }
}

TEST_F(RegistryAccessTest, TextsAreWrittenAndReadBack) {
  const auto failure = failure_of([] {
    write_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u"Name", u"value");
    write_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u"", u"");
    // The key path and value name are read in another case than they were written in, and the
    // double still finds them.
    EXPECT_EQ(read_registry_text(RegistryRoot::current_user, u"software\\a\\b", u"name"), u"value");
    EXPECT_EQ(read_registry_text(RegistryRoot::current_user, u"Software\\A\\B", u""), u"");
  });
  EXPECT_EQ(failure, std::nullopt);
  // An empty text is its terminator alone.
  EXPECT_EQ(registry_double().keys["hkcu\\software\\a\\b"][""].size(), 2U);
  // Creating a key also made its parent.
  EXPECT_TRUE(registry_double().has_key("HKCU\\Software\\A"));
}

TEST_F(RegistryAccessTest, FailuresStopTheWorkWithTheirLine) {
  // HKCR\.zzz has no default value, so the size query fails with code 2 after the key has been
  // created.
  EXPECT_EQ(failure_of([] { read_registry_text(RegistryRoot::classes_root, u".zzz", u""); }),
            "Failed retrieving registry value length.  Error number: 2");
  EXPECT_TRUE(registry_double().has_key("HKCR\\.zzz"));  // reading created the key, empty

  registry_double().create_fails["HKCR"] = 5;
  EXPECT_EQ(failure_of([] {
              write_registry_text(RegistryRoot::classes_root, u"Directory\\x", u"", u"v");
            }),
            "Failed opening registry key.  Error number: 5");

  registry_double().put_text("HKCU\\k", "", "a longer value");
  // The double reports a size of 4 for a longer value, so the data no longer fits the buffer and
  // the read fails with 234.
  registry_double().reported_size = 4;  // the value grew after its size was asked
  EXPECT_EQ(failure_of([] { read_registry_text(RegistryRoot::current_user, u"k", u""); }),
            "Failed retrieving registry value.  Error number: 234");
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
    // A reported size of 0xFFFFFFFF is capped at largest_value, so the buffer is 1 MiB and the
    // read still returns the stored bytes up to their first null.
    registry_double().reported_size = c.reported_size;
    std::u16string text;
    EXPECT_EQ(failure_of([&] { text = read_registry_text(RegistryRoot::classes_root, u"k", u""); }),
              std::nullopt);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace vornik
