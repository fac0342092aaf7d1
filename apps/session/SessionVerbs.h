#pragma once
// The verbs of a session script that both hosts run alike, each its name, its count of arguments
// and its handler over the host's primitives.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "apps/session/SessionHost.h"

namespace tarnwick::sim {

// `restart-word`: Word closes and starts again, which the host's loop over the lines carries out.
bool RestartsWord(const std::vector<std::u16string>& tokens);

class SessionVerbs {
 public:
  // What the verbs keep from one line to the next.
  struct Memory {
    size_t boxesChecked = 0;  // message boxes that expect-box has looked past
  };

  // The message boxes shown before the session began are not the script's to expect.
  SessionVerbs(SessionHost& host, size_t boxesShownBefore) : host_(host) {
    memory_.boxesChecked = boxesShownBefore;
  }

  // Runs the line when its verb is one of these: true when it ran, false when an expectation
  // failed; nullopt for another verb. A ScriptError when the line cannot run.
  std::optional<bool> Run(const std::vector<std::u16string>& tokens);

 private:
  SessionHost& host_;
  Memory memory_;
};

}  // namespace tarnwick::sim
