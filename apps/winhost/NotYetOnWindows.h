#pragma once
// A line this host cannot run yet: a verb or a machine the Windows host cannot be, or a window
// that lacks what Windows cannot give it yet. The checks report the script as skipped.
#include <stdexcept>

namespace tarnwick::winhost {

// The exit status of a script skipped so.
inline constexpr int kNotYet = 4;

class NotYetOnWindows : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tarnwick::winhost
