/*
 * Checks that Shielded runs a body and returns true only when it finishes, and returns false on
 * any thrown value: a PlatformError, a standard exception or a plain int. With a fallback,
 * Shielded returns the fallback's result when the body throws. The fallback runs while the failure
 * is still current, and anything the fallback throws itself escapes.
 */
#include "base/Shielded.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "base/error.h"

namespace tarnwick {
namespace {

TEST(Shielded, StopsEveryKindOfFailureAndSaysWhetherTheBodyFinished) {
  int steps = 0;
  EXPECT_TRUE(Shielded([&] { ++steps; }));
  EXPECT_FALSE(Shielded([&] {
    ++steps;
    throw PlatformError(kErrFileNotFound, "missing");
    // Never reached, so steps ends at 2: one from each body that ran up to its throw.
    ++steps;
  }));
  EXPECT_FALSE(Shielded([] { throw std::logic_error("bug"); }));
  EXPECT_FALSE(Shielded([] { throw 42; }));
  EXPECT_EQ(steps, 2);
}

TEST(Shielded, GivesTheFallbackWhenTheBodyFails) {
  const auto code = [](bool fail) {
    return Shielded(
        [&] {
          if (fail) throw std::runtime_error("no");
          return 0;
        },
        [] { return -1; });
  };
  EXPECT_EQ(code(false), 0);
  EXPECT_EQ(code(true), -1);

  // The fallback sees the failure, so it can hand it on.
  std::exception_ptr failure;
  // The fallback runs while the exception is being handled, which is why std::current_exception()
  // is non-null here.
  Shielded([] { throw PlatformError(kErrTypeMismatch, "x"); }, [&] { failure = std::current_exception(); });
  ASSERT_TRUE(failure);
  EXPECT_THROW(std::rethrow_exception(failure), PlatformError);
  // A fallback's own failure is not swallowed.
  EXPECT_THROW(Shielded([] { throw 1; }, [] { throw std::logic_error("fallback"); }), std::logic_error);
}

}  // namespace
}  // namespace tarnwick
