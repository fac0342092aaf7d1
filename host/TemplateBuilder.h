#pragma once
// The add-in template VudiZede.dot, built by Word itself through its object model the first time
// a command needs it, so that it is always in the format this Word reads: from the entry list and
// pictures shipped in the add-in folder (host/TemplateEntryList.h). A template Word wrote is never
// built again: it may hold the teacher's own gallery pictures. The build goes through a temporary
// file that only takes the template's name once complete; two Words starting at once build it
// once, under a lock of the session.
#include <cstdint>
#include <string>

#include "core/AddinContext.h"

namespace tarnwick {

class TemplateBuilder {
 public:
  // How long a need waits for another Word that is building the template.
  static constexpr int32_t kLockWaitMs = 120000;
  static constexpr std::u16string_view kLockName = u"Tarnwick.VudiZede.dot";

  explicit TemplateBuilder(AddinContext& ctx) : ctx_(ctx) {}

  // True when the template is there and loaded as Word's add-in, built now if needed. A failed
  // build undoes what it made and tells the user once, naming the step and Word's error number;
  // the next need tries again.
  bool Ensure();
  // Whether the file is one this Word wrote (not missing, not the old shipped format).
  bool IsBuilt() const;
  // At disconnection: Word lets go of the template, so the next connection looks again.
  void Forget() { ready_ = false; }
  std::u16string TemplatePath() const;
  std::u16string TemporaryPath() const;
  // Word lets go of the template in the add-in folder, if it holds it. Word takes an add-in's
  // number or file name as the index, a full path only in some versions: it is found by its
  // folder and name.
  void UnloadAddIn() const;

 private:
  struct Failure {
    std::u16string step;
    int32_t number = 0;
  };
  // Runs one step of the build; a PlatformError becomes the failure of that step.
  template <class F>
  void Step(std::u16string_view name, F&& f);
  void Build();
  void Load();
  void Tell(const Failure& failure);

  AddinContext& ctx_;
  bool ready_ = false;
};

}  // namespace tarnwick
