#pragma once
// The add-in template VudiZede.dot, built by Word itself through its object model the first time
// a command needs it, so that it is always in the format this Word reads: from the entry list and
// pictures shipped in the add-in folder (host/TemplateEntryList.h). A template Word wrote is used
// as it is: it may hold the teacher's own gallery pictures; any other file under the name but the
// old shipped one is set aside, never replaced. The build goes through a temporary file of its
// own that only takes the template's name once complete; two Words starting at once build it
// once, under a lock of the session.
#include <cstdint>
#include <string>

#include "core/AddinContext.h"

namespace tarnwick {

class TemplateBuilder {
 public:
  // How long a need waits for another Word that is building the template; Word's own messages
  // are handled meanwhile.
  static constexpr int32_t kLockWaitMs = 5000;
  static constexpr std::u16string_view kLockName = u"Tarnwick.VudiZede.dot";
  // How many of a file's first bytes tell what it is.
  static constexpr size_t kHeadBytes = 512;

  // What lies under the template's name.
  enum class FileKind { kMissing, kBuilt, kOldShipped, kOther };

  explicit TemplateBuilder(AddinContext& ctx) : ctx_(ctx) {}

  // True when the template is there and loaded as Word's add-in, built now if needed. A failed
  // build undoes what it made and tells the user once, naming the step, the file, the cause and
  // Word's error number (a failed save with Word's own words); the next need tries again. Any
  // way out, an exception too, gives Word back its alerts and screen and closes what the build
  // opened. While one need waits or builds, another
  // (a command given meanwhile) does nothing.
  bool Ensure();
  // Whether the file is one this Word wrote; never fails.
  bool IsBuilt() const;
  // At disconnection: Word lets go of the template, so the next connection looks again.
  void Forget() { ready_ = false; }
  std::u16string TemplatePath() const;
  // Word lets go of the template in the add-in folder, if it holds it. Word takes an add-in's
  // number or file name as the index, a full path only in some versions: it is found by its
  // folder and name.
  void UnloadAddIn() const;

 private:
  struct Failure {
    std::u16string step;
    int32_t number = 0;
    std::u16string file;
    std::u16string cause;  // in words, where the number or the file system tells one
    std::u16string words;  // Word's own description of a failed save
  };
  // Runs one step of the build; a PlatformError becomes the failure of that step on `file`.
  template <class F>
  void Step(std::u16string_view name, std::u16string_view file, F&& f);
  // A step that writes `target`: its failure is told by what the file and its folder allow now
  // and by Word's own words.
  template <class F>
  void SaveStep(std::u16string_view name, std::u16string_view target, F&& f);
  // Judges the file under the name by its first bytes; a failure when nothing can be built there
  // now (a folder, a read-only file, a file that cannot be read).
  FileKind Judge() const;
  // Moves a file that is not the add-in's aside and tells the teacher where it went.
  void SetAside();
  void Build();
  void Load();
  void Tell(const Failure& failure);
  bool EnsureLocked();

  AddinContext& ctx_;
  bool ready_ = false;
  bool busy_ = false;
};

}  // namespace tarnwick
