/*
 * Checks the registry calls through the store each build uses, under HKEY_CURRENT_USER: text
 * values count their terminator in their size, key names ignore letter case, only keys without
 * sub-keys are deleted, and a closed key reaches nothing. Each test builds its keys under own_key
 * and deletes them leaf first, since a key that still has sub-keys cannot be deleted. read_text
 * opens the key again with registry_create_key, asks the value's size, reads that many bytes and
 * decodes them.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornik::platform {
namespace {

// The tests below use a key of their own under HKEY_CURRENT_USER and remove it again: each
// test its own, so that tests run side by side never meet.
std::u16string own_key() {
  std::u16string key = u"Software\\vornik-unit-tests-";
  for (const char c :
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Each byte of the test's name becomes one code unit, which keeps the identifier-like test
    // names used here as they are.
    key.push_back(static_cast<char16_t>(c));
  }
  return key;
}

std::u16string read_text(RegistryRoot root, const std::u16string& sub_key,
                         const std::u16string& name, long& result) {
  RegistryKey key;
  result = registry_create_key(root, sub_key, key);
  if (result != registry_success) return std::u16string();
  std::uint32_t size = 0;
  // The size from this query is the capacity handed to registry_query_data, which sets it to the
  // number of bytes it returned.
  result = registry_query_size(key, name, size);
  std::vector<unsigned char> data;
  if (result == registry_success) result = registry_query_data(key, name, data, size);
  key.close();
  if (result != registry_success) return std::u16string();
  std::u16string text;
  // Bytes pair up little-endian into code units, and an odd last byte is dropped. "VRN - Checkin"
  // gives 28 bytes and 14 units, the last of them the terminator that the loop below strips.
  for (std::uint32_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

TEST(RegistryTest, TextValuesAreStoredWithTheirTerminator) {
  const std::u16string test_key = own_key();
  const std::u16string sub_key = test_key + u"\\values\\deep";
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, sub_key, key), registry_success);
  EXPECT_EQ(registry_set_text(key, u"", u"VRN - Checkin"), registry_success);
  EXPECT_EQ(registry_set_text(key, u"Application", u""), registry_success);
  std::uint32_t size = 0;
  EXPECT_EQ(registry_query_size(key, u"", size), registry_success);
  // Thirteen characters plus the terminator, two bytes each.
  EXPECT_EQ(size, 14u * 2u);
  EXPECT_EQ(registry_query_size(key, u"Application", size), registry_success);
  EXPECT_EQ(size, 2u);  // an empty text is its terminator alone
  EXPECT_EQ(registry_query_size(key, u"Missing", size), registry_not_found);
  key.close();

  long result = 0;
  // Key names ignore letter case.
  std::u16string upper = sub_key;
  // Upper-cases the whole path, Software and the test name included.
  for (char16_t& unit : upper) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  }
  EXPECT_EQ(read_text(RegistryRoot::current_user, upper, u"", result), u"VRN - Checkin");
  EXPECT_EQ(result, registry_success);

  // Deepest key first: each delete needs its key to have no sub-keys left.
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, sub_key), registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\values"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

TEST(RegistryTest, OnlyKeysWithoutSubKeysAreDeleted) {
  const std::u16string test_key = own_key();
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, test_key + u"\\shell\\command", key),
            registry_success);
  key.close();
  // shell still holds command, so it must stay.
  EXPECT_NE(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell\\command"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell\\command"),
            registry_not_found);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

TEST(RegistryTest, ClosedKeyStoresAndReadsNothing) {
  const std::u16string test_key = own_key();
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, test_key, key), registry_success);
  key.close();
  EXPECT_NE(registry_set_text(key, u"", u"lost"), registry_success);
  std::uint32_t size = 0;
  EXPECT_NE(registry_query_size(key, u"", size), registry_success);

  long result = 0;
  // Opening the key again finds no default value in it, so the write through the closed key, whose
  // handle is 0, stored nothing here.
  read_text(RegistryRoot::current_user, test_key, u"", result);
  EXPECT_EQ(result, registry_not_found);  // nothing was written anywhere
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

}  // namespace
}  // namespace vornik::platform
