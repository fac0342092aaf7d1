#pragma once
// A boundary no failure may cross: a handler run inside the host's event, a COM method, a window
// or hook procedure, a thread's body. Every catch-all of the add-in is one of these, so what is
// swallowed, and where, can be found by this name.
#include <type_traits>
#include <utility>

namespace tarnwick {

// Runs `body`; a failure of any kind ends it there. True when it ran to its end.
template <class Body>
bool Shielded(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    return false;
  }
}

// Runs `body` and gives its result; when it fails, gives `fallback()` instead. The fallback runs
// while the failure is being handled, so std::current_exception() names it there (to hand it to
// another thread); a fallback that fails itself lets that failure go on.
template <class Body, class Fallback>
auto Shielded(Body&& body, Fallback&& fallback) -> std::invoke_result_t<Body> {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return std::forward<Fallback>(fallback)();
  }
}

}  // namespace tarnwick
