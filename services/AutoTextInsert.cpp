#include "services/AutoTextInsert.h"

#include <string>

#include "base/error.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {

// The entry's shapes are gone from the document, and undoing did not bring them back.
constexpr std::u16string_view kMsgShapeLost = u"抱歉，自动图文集[%s]的图形插入后被Word删除了，请重新插入！";

int32_t ShapesIn(pw::Range& range) {
  const pw::ShapeRangePtr shapes = range.ShapeRange();
  return shapes ? shapes->Count() : 0;
}

// Whether Word gathers what is done into a custom undo record a program holds open, so that an
// undo could take more than the mark's deletion. A Word without undo records (before 2010) is
// recording none.
bool RecordingCustomUndo(pw::Application& word) {
  bool recording = false;
  ResumeNext([&] { recording = word.UndoRecord()->IsRecordingCustomRecord(); });
  return recording;
}

// Whether the first shape is still one of Word's: a deleted shape fails when read.
bool Alive(const pw::ShapeRangePtr& shapes) {
  return shapes && shapes->Count() >= 1 && ResumeNext([&] { shapes->Item(1)->Name(); });
}

}  // namespace

pw::ShapeRangePtr InsertAutoTextEntry(pw::Application& word, ui::Dialogs& boxes, std::u16string_view templ,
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
    const int32_t start = inserted->Start();
    const int32_t end = inserted->End();
    // Positions count within the inserted range's story, which may be a header or a footer:
    // every range here is one of that story's, never the document's main text.
    // `joined` spans the entry's paragraph and the next, which the mark's deletion makes one.
    const pw::RangePtr joined = inserted->Paragraphs()->Item(1)->Range();
    const int32_t from = joined->Start();
    joined->SetRange(from, end + 1);
    const pw::ParagraphsPtr both = joined->Paragraphs();
    const int32_t to = both->Item(both->Count())->Range()->End();
    joined->SetRange(from, to);
    const int32_t before = ShapesIn(*joined);
    const pw::RangePtr mark = inserted->Paragraphs()->Item(1)->Range();
    mark->SetRange(end - 1, end);
    mark->Delete();
    joined->SetRange(from, to - 1);
    if (ShapesIn(*joined) >= before) return;
    // Word took the shapes with the mark: a blank line is better than a lost arrow.
    bool undone = false;
    if (!RecordingCustomUndo(word)) ResumeNext([&] { undone = word.ActiveDocument()->Undo(); });
    int32_t back = -1;
    ResumeNext([&] {
      joined->SetRange(from, to);
      back = ShapesIn(*joined);
    });
    if (undone && back >= before) {
      // A shape Word made again may be a new object: then the entry's shapes are read afresh.
      if (!Alive(shapes)) {
        ResumeNext([&] {
          inserted->SetRange(start, end);
          shapes = inserted->ShapeRange();
        });
      }
      return;
    }
    shapes = nullptr;
    std::u16string message(kMsgShapeLost);
    message.replace(message.find(u"%s"), 2, entry);
    boxes.MsgBox(message, ui::kMbExclamation, kMsgTitle);
  });
  return shapes;
}

}  // namespace tarnwick
