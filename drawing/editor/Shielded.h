#pragma once
// The canvas's handlers and commands run inside the host's event: a step that fails ends the
// handler there, and no failure of any kind reaches the host.

namespace tarnwick::drawing {

template <class Body>
void Shielded(Body&& body) {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace tarnwick::drawing
