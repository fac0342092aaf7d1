// Reading any window description either gives a tree whose parents come before their children (and
// before the controls the window's code makes in them) or fails with the line at fault; nothing
// else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controls/DescribedControls.h"
#include "platform/forms/FormDescription.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const forms::FormDescription d = forms::LoadFormDescription(text, controls::DescribedControlTypes());
    for (size_t k = 0; k < d.controls.size(); ++k)
      if (d.controls[k].parent >= static_cast<int32_t>(k)) std::abort();
    // Code-made controls go into a container described before them.
    for (const forms::ComputedControls& c : d.computed)
      if (c.before > d.controls.size() || c.parent >= static_cast<int32_t>(c.before)) std::abort();
  } catch (const forms::FormDescriptionError& e) {
    if (e.line() < 1) std::abort();
  }
  return 0;
}
