#pragma once
// The error number a step fails with, or 0 when it succeeds.
#include <functional>

#include "base/error.h"

namespace tarnwick {

inline int32_t CodeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const PlatformError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace tarnwick
