// The base of the tests that run code against the doubles of the system services and the
// registry: each test starts with both new, as a fresh process would.
#ifndef VORNIK_TESTS_DOUBLES_DOUBLES_TEST_H
#define VORNIK_TESTS_DOUBLES_DOUBLES_TEST_H

#include <gtest/gtest.h>

#include "doubles/registry_double.h"
#include "doubles/system_double.h"

namespace vornik::testing {

class DoublesTest : public ::testing::Test {
 protected:
  DoublesTest() { reset_doubles(); }

  // Both doubles new again, for a case of a table that must not see the one before.
  static void reset_doubles() {
    reset_system_double();
    reset_registry_double();
  }
};

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_DOUBLES_TEST_H
