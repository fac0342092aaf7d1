/*
 * Checks that ResumeNext returns false after a PlatformError and true when the body finishes, and
 * lets any other exception through.
 */
#include "base/error.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(ResumeNext, GoesOnPastPlatformErrorsOnly) {
  int steps = 0;
  EXPECT_FALSE(ResumeNext([&] {
    ++steps;
    throw PlatformError(kErrFileNotFound, "missing");
  }));
  EXPECT_TRUE(ResumeNext([&] { ++steps; }));
  EXPECT_EQ(steps, 2);
  EXPECT_THROW(ResumeNext([] { throw std::logic_error("bug"); }), std::logic_error);
}

}  // namespace
}  // namespace tarnwick
