/*
 * Checks that a Guarded value becomes poisoned when an exception leaves the scope of a held lock.
 * After that, lock() no longer gives access but returns the poisoned-lock message.
 */
#include "framework/guarded.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace tavin::framework {
namespace {

TEST(Guarded, PoisonedAfterAHolderThrows) {
  Guarded<std::map<std::string, int>> state;
  {
    auto held = state.lock();
    ASSERT_TRUE(held.has_value());
    (**held)["a"] = 1;
  }
  // Releasing the lock normally, at the end of a scope, does not poison it.
  EXPECT_FALSE(state.poisoned());
  try {
    auto held = state.lock();
    (**held)["b"] = 2;
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
  auto again = state.lock();
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error(), kPoisonedLockMessage);
}

}  // namespace
}  // namespace tavin::framework
