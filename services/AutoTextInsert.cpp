#include "services/AutoTextInsert.h"

#include <string>

#include "base/error.h"

namespace tarnwick {

namespace pw = platform::word;

pw::ShapeRangePtr InsertAutoTextEntry(pw::Application& word, std::u16string_view templ,
                                      std::u16string_view entry, const pw::Range& where) {
  const pw::RangePtr inserted =
      word.Templates()->Item(templ)->AutoTextEntries()->Item(entry)->Insert(where, true);
  pw::ShapeRangePtr shapes;
  ResumeNext([&] { shapes = inserted->ShapeRange(); });
  ResumeNext([&] {
    if (!shapes || shapes->Count() < 1) return;
    const std::u16string text = inserted->Text();
    if (text.empty() || text.back() != u'\r') return;
    // Only the mark (and the anchors Word may show before it): text of the entry's own stays.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] >= u' ') return;
    }
    const int32_t end = inserted->End();
    word.ActiveDocument()->Range(end - 1, end)->Delete();
  });
  return shapes;
}

}  // namespace tarnwick
