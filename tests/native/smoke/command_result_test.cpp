/*
 * Checks that a CommandResult holds either the returned value or the plain message given to
 * command_error, using a helper that halves even numbers and rejects odd ones.
 */
#include "framework/command_result.hpp"

#include <gtest/gtest.h>

namespace tavin {
namespace {

CommandResult<int> half(int n) {
  if (n % 2 != 0) return command_error("odd");
  return n / 2;
}

TEST(CommandResult, CarriesValueOrPlainMessage) {
  EXPECT_EQ(half(4).value(), 2);
  EXPECT_EQ(half(3).error().message, "odd");
}

}  // namespace
}  // namespace tavin
