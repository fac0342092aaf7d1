#pragma once
// The add-in's registration as the simulated Word and COM read it: Word's add-in key, and the
// class its ProgID names among the user's classes over the machine's, or, for a program with a
// full administrator token, among the machine's only.
#include <optional>

#include "apps/session/SessionHost.h"
#include "platform/sim/sys/SimSystem.h"

namespace tarnwick::sim {

// In the view of programs of that bitness; without one, of the Word that runs here (32-bit).
SessionHost::Registration ReadAddinRegistration(SimSystem& sys, std::optional<int> bits);

}  // namespace tarnwick::sim
