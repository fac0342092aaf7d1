// Word's object model through the IDispatch adapters, against the stand-in for Word over one
// simulated Word, compared call by call with a second simulated Word called directly: the same
// results, the same errors (Word's numbers), the same document at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/winstandin/WordStandIn.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/PackedDib.h"
#include "platform/office/Office.h"
#include "platform/sim/SimClipboard.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/ComWordApplication.h"
#include "platform/wordmodel/SimWordApp.h"
#include "tests/support/SimWord.h"
#include "tests/win32/RawCanvas.h"

namespace tarnwick {
namespace {

namespace pw = platform::word;
using sim::word::SimWordApp;
using tarnwick::testing::Sim;

// One simulated Word with a clipboard of its own, so a copy made on one side never reaches the
// other side's paste. The clipboard is declared before sim and so is built first: sim is handed a
// reference to it, and that reference must already name a live object.
struct Word {
  Word(platform::FileSystem& files, const platform::CodePage& codePage)
      : sim(std::make_shared<SimWordApp>(files, codePage, clipboard)) {}
  sim::SimClipboard clipboard;
  std::shared_ptr<SimWordApp> sim;
};

// One step of a session: what it returns (or the error it raised) is compared between the two.
struct Step {
  // The step's label, printed beside a mismatch so a failure names the step that differs.
  const char* what;
  // Takes the Application under test (the adapter, or the simulated Word itself) and the
  // SimWordApp behind it. The second lets a step set up or read back state directly in Word that
  // the interface only writes, or cannot reach at all.
  std::function<std::string(pw::Application& app, SimWordApp& sim)> run;
};

// %g gives the shortest form, so 10.5 prints as "10.5" and 100.0 as "100". Both sides then give
// the same text for the same double whatever their trailing zeros. 32 bytes holds any double
// printed this way.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
// UTF-8, so that a mismatch in EXPECT_EQ prints readable text rather than UTF-16 code units.
std::string Txt(std::u16string_view s) { return ToUtf8(s); }

// Documents belongs to each side's own class, not to the add-in's interface.
template <class App>
std::string AddAndCount(App& app) {
  // Adds first and counts after, so the count includes the document just made.
  app.Documents()->Add();
  return std::to_string(app.Documents()->Count());
}
// A ComWordApplication is reached through a pointer cast, which gives null on a mismatch. Anything
// else must be a SimWordApp. On any other type the reference cast throws std::bad_cast, which
// Outcome does not catch, so the test fails.
std::string AddDocument(pw::Application& a) {
  if (auto* com = dynamic_cast<win32::ComWordApplication*>(&a)) return AddAndCount(*com);
  return AddAndCount(dynamic_cast<SimWordApp&>(a));
}

// Turns a PlatformError into "error N", so that an error on one side compares by its number with
// the error on the other. Any other exception passes through and fails the test.
std::string Outcome(const Step& step, pw::Application& app, SimWordApp& sim) {
  try {
    return step.run(app, sim);
  } catch (const PlatformError& e) {
    return "error " + std::to_string(e.code());
  }
}

// Built once and run in order against one document per side. Each step starts from what the steps
// before it left: the first runs with no document open, "Documents.Add" creates the document the
// rest work on, and later steps index into the text that TypeText typed.
const std::vector<Step>& Session() {
  static const std::vector<Step> steps = {
      {"ActiveDocument with none open",
       [](auto& a, auto&) { return Txt(a.ActiveDocument()->Content()->Text()); }},
      {"Version", [](auto& a, auto&) { return Txt(a.Version()); }},
      {"Documents.Add",
       [](auto& a, auto& sim) {
         const std::string count = AddDocument(a);  // before the name is read: + does not order them
         return count + " " + Txt(sim.SimActiveDocument()->Name());
       }},
      {"Selection.TypeText",
       [](auto& a, auto&) {
         auto sel = a.Selection();
         // Three paragraphs. Every character position used by later steps counts into this text.
         sel->TypeText(u"2H2+O2=2H2O\rCu2+ and SO42-\rthird line");
         return std::to_string(sel->Start()) + " " + std::to_string(sel->End()) + " " +
                std::to_string(sel->Type());
       }},
      {"HomeKey with extend",
       [](auto& a, auto&) {
         auto sel = a.Selection();
         // A caret at 5 in the first line, extended back to the line's start. Both sides report
         // the selected text and the selection's type.
         sel->SetRange(5, 5);
         sel->HomeKey(pw::wdLine, pw::wdExtend);
         return Txt(sel->Range()->Text()) + "|" + std::to_string(sel->Type());
       }},
      {"Range text and case",
       [](auto& a, auto&) {
         // 0 to 11 covers the whole first line "2H2+O2=2H2O". Its text is read both before and
         // after lowercasing.
         auto r = a.ActiveDocument()->Range(0, 11);
         std::string out = Txt(r->Text());
         r->SetCase(pw::wdLowerCase);
         return out + "|" + Txt(r->Text());
       }},
      {"Range SetText",
       [](auto& a, auto&) {
         // Two characters are replaced by three. The range's new bounds show whether it grew to
         // cover the inserted text.
         auto r = a.ActiveDocument()->Range(0, 2);
         r->SetText(u"4h!");
         return Txt(r->Text()) + "|" + std::to_string(r->Start()) + "-" + std::to_string(r->End());
       }},
      {"Font of a range",
       [](auto& a, auto&) {
         // f is one character. g spans 0 to 3 and so covers characters with different formatting,
         // which shows what a mixed Subscript and Size read as.
         auto f = a.ActiveDocument()->Range(1, 2)->Font();
         f->SetSubscript(true);
         f->SetName(u"Times New Roman");
         f->SetSize(10.5f);
         f->SetBold(true);
         f->SetColor(0x0000FF);
         f->SetEmphasisMark(pw::wdEmphasisMarkUnderSolidCircle);
         f->SetUnderline(pw::wdUnderlineSingle);
         auto g = a.ActiveDocument()->Range(0, 3)->Font();
         return std::to_string(f->Subscript()) + " " + std::to_string(f->Superscript()) + " " +
                Txt(f->Name()) + " " + Num(f->Size()) + " " + std::to_string(f->Bold()) + " " +
                std::to_string(f->Color()) + " " + std::to_string(f->EmphasisMark()) + " " +
                std::to_string(f->Underline()) + " | mixed: " + std::to_string(g->Subscript()) + " " +
                Num(g->Size());
       }},
      {"Superscript clears subscript; Position",
       [](auto& a, auto&) {
         // The same character that the previous step made subscript, so this step shows whether
         // setting Superscript clears Subscript.
         auto f = a.ActiveDocument()->Range(1, 2)->Font();
         f->SetSuperscript(true);
         f->SetPosition(3);
         return std::to_string(f->Subscript()) + " " + std::to_string(f->Superscript()) + " " +
                std::to_string(f->Position());
       }},
      {"Paragraphs and their format",
       [](auto& a, auto&) {
         // Paragraph 2 is selected so that the selection's ParagraphFormat is that paragraph's.
         // Item(ps->Count()) reads the last paragraph.
         auto ps = a.ActiveDocument()->Paragraphs();
         auto p2 = ps->Item(2);
         p2->Range()->Select();
         auto format = a.Selection()->ParagraphFormat();
         format->SetAlignment(pw::wdAlignParagraphCenter);
         return std::to_string(ps->Count()) + "|" + Txt(p2->Range()->Text()) + "|" +
                Txt(ps->Item(1)->Range()->Text()) + "|" + Txt(ps->Item(ps->Count())->Range()->Text()) + "|" +
                std::to_string(format->Alignment()) + " " + Num(format->FirstLineIndent()) + " " +
                Num(format->LeftIndent());
       }},
      {"Paragraphs.Item out of range",
       [](auto& a, auto&) { return Txt(a.ActiveDocument()->Paragraphs()->Item(9)->Range()->Text()); }},
      {"A highlight for the find to meet, made in Word",
       [](auto&, auto& sim) {
         // Set through Sim on the Word behind each side, so the highlight is made in Word and not
         // through the interface. The "Find by highlight" step two steps later searches for it.
         Sim(sim.ActiveDocument()->Range(3, 5))->SetHighlightColorIndex(pw::wdYellow);
         return std::string("set");
       }},
      {"Find with wildcards: digits after letters become subscripts (Replace is the 11th argument)",
       [](auto& a, auto&) {
         // Starts from a caret at 0, so the first Execute finds the first match in the document.
         auto sel = a.Selection();
         sel->SetRange(0, 0);
         auto find = sel->Find();
         find->ClearFormatting();
         find->Replacement()->ClearFormatting();
         find->SetText(u"([A-Za-z])([0-9]{1,})");
         find->Replacement()->SetText(u"\\1\\2");
         find->SetMatchWildcards(true);
         find->SetForward(true);
         find->SetWrap(pw::wdFindContinue);
         find->SetFormat(false);
         // With wdReplaceNone the match becomes the selection, and first records its text.
         const bool found = find->Execute(pw::wdReplaceNone);
         const std::string first = Txt(sel->Range()->Text());
         // A second pass with Format on: each capital followed by a digit is replaced by itself,
         // with the subscript font as the replacement's formatting.
         find->SetText(u"([A-Z])([0-9])");
         find->SetFormat(true);
         find->Replacement()->SetText(u"\\1\\2");
         find->Replacement()->Font()->SetSubscript(true);
         const bool replaced = find->Execute(pw::wdReplaceAll);
         // Find's properties are read back after both passes, so the result shows what they hold
         // after the second search.
         return std::to_string(found) + " " + first + " " + std::to_string(replaced) + " " +
                std::to_string(find->MatchWildcards()) + " " + std::to_string(find->Wrap()) + " " +
                std::to_string(find->Format()) + " " + Txt(find->Text());
       }},
      {"Find by highlight",
       [](auto& a, auto&) {
         auto sel = a.Selection();
         sel->SetRange(0, 0);
         auto find = sel->Find();
         find->ClearFormatting();
         // An empty text with Format on makes this a search by formatting alone, here the
         // highlight set earlier.
         find->SetText(u"");
         find->SetMatchWildcards(false);
         find->SetFormat(true);
         find->SetHighlight(-1);
         const bool found = find->Execute(pw::wdReplaceNone);
         return std::to_string(found) + " " + std::to_string(sel->Start()) + "-" +
                std::to_string(sel->End()) + " " + std::to_string(find->Highlight());
       }},
      {"Selection font, paragraph format and ClearFormatting",
       [](auto& a, auto&) {
         // Italic is read before ClearFormatting and again after it.
         auto sel = a.Selection();
         sel->SetRange(0, 4);
         sel->Font()->SetItalic(true);
         const std::string before = std::to_string(sel->Font()->Italic());
         sel->ClearFormatting();
         return before + " " + std::to_string(sel->Font()->Italic()) + " " +
                std::to_string(sel->ParagraphFormat()->Alignment()) + " " +
                Txt(sel->Characters()->Last()->Text());
       }},
      {"Selection Text put, InsertAfter, Delete, Collapse",
       [](auto& a, auto&) {
         // The first character becomes X and Y follows it. The text is read before Delete removes
         // the selection, and the range 0 to 2 is read after Collapse.
         auto sel = a.Selection();
         sel->SetRange(0, 1);
         sel->SetText(u"X");
         sel->InsertAfter(u"Y");
         const std::string text = Txt(sel->Range()->Text());
         sel->Delete();
         sel->Collapse(pw::wdCollapseStart);
         sel->SetRange(0, 2);
         return text + "|" + Txt(sel->Range()->Text());
       }},
      {"Information and GoTo",
       [](auto& a, auto&) {
         // Page numbers, the line number and the start of page 1, read on a one-page document.
         auto sel = a.Selection();
         return std::to_string(sel->Information(pw::wdActiveEndPageNumber)) + " " +
                std::to_string(sel->Information(pw::wdNumberOfPagesInDocument)) + " " +
                std::to_string(sel->Information(pw::wdFirstCharacterLineNumber)) + " " +
                std::to_string(sel->GoTo(pw::wdGoToPage, pw::wdGoToAbsolute, 1)->Start());
       }},
      {"Copy and paste",
       [](auto& a, auto&) {
         // Copies the first three characters, then pastes at a caret just after them. Range(0, 8)
         // shows the copy in place.
         auto sel = a.Selection();
         sel->SetRange(0, 3);
         sel->Copy();
         sel->SetRange(sel->End(), sel->End());
         sel->Paste();
         return std::to_string(sel->Start()) + " " + Txt(a.ActiveDocument()->Range(0, 8)->Text());
       }},
      {"PasteSpecial of text as a picture",
       [](auto& a, auto&) {
         auto sel = a.Selection();
         // Pastes whatever the previous step left on that side's own clipboard, then counts the
         // shapes the paste made.
         sel->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
         return std::to_string(a.ActiveDocument()->Shapes()->Count());
       }},
      {"Shapes when there are none",
       [](auto& a, auto&) {
         return std::to_string(a.ActiveDocument()->Shapes()->Count()) + " " +
                std::to_string(a.Selection()->ShapeRange()->Count());
       }},
      {"Shapes.Item out of range",
       [](auto& a, auto&) { return Txt(a.ActiveDocument()->Shapes()->Item(3)->Name()); }},
      {"ScreenUpdating and International",
       [](auto& a, auto& sim) {
         // Read straight from Word while updating is off, to show the setter reached it. It is
         // then turned back on for the steps after.
         a.SetScreenUpdating(false);
         const bool off = sim.ScreenUpdating();
         a.SetScreenUpdating(true);
         return std::to_string(off) + Txt(a.International(pw::wdDecimalSeparator)) +
                Txt(a.International(pw::wdThousandsSeparator));
       }},
      {"International out of range", [](auto& a, auto&) { return Txt(a.International(3)); }},
      {"Window, view, pane and zoom",
       [](auto& a, auto&) {
         // The view type and zoom are changed here and put back below. The GetPoint and
         // RangeFromPoint steps that follow then run in print view at 100%.
         auto w = a.ActiveWindow();
         w->View()->SetType(pw::wdWebView);
         w->View()->Zoom()->SetPercentage(150);
         const std::string out = std::to_string(w->ActivePane()->View()->Type()) + " " +
                                 std::to_string(w->View()->Zoom()->Percentage()) + " " +
                                 std::to_string(w->View()->FullScreen()) + " " +
                                 std::to_string(w->Selection()->Start());
         w->View()->SetType(pw::wdPrintView);
         w->View()->Zoom()->SetPercentage(100);
         return out;
       }},
      {"Window.GetPoint writes through its arguments; RangeFromPoint",
       [](auto& a, auto&) {
         // Starting at -1 makes it visible when a side does not write back through the out
         // arguments.
         int32_t l = -1, t = -1, w = -1, h = -1;
         auto win = a.ActiveWindow();
         win->GetPoint(l, t, w, h, *a.ActiveDocument()->Range(5, 5));
         auto r = win->RangeFromPoint(l + 1, t + 1).range;
         return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(w) + " " +
                std::to_string(h) + " " + std::to_string(r->Start());
       }},
      {"RangeFromPoint over a floating shape gives the Shape, and a Range's members stay a Range's",
       [](auto& a, auto& sim) {
         // The shape is added directly in Word. ShapeScreenRect then gives its screen rectangle,
         // and the probe uses the rectangle's centre, l + w / 2 and t + h / 2.
         auto doc = sim.SimActiveDocument();
         tarnwick::sim::RichShape drawn;
         drawn.kind = pw::msoAutoShape;
         drawn.left = 100;
         drawn.top = 200;
         drawn.width = 60;
         drawn.height = 40;
         doc->AddShape(drawn);
         int32_t l = 0, t = 0, w = 0, h = 0;
         sim.ShapeScreenRect(*doc, doc->shapes().back()->data, l, t, w, h);
         auto win = a.ActiveWindow();
         const pw::PointHit over = win->RangeFromPoint(l + w / 2, t + h / 2);
         std::string out = over.shape ? "shape anchored at " + std::to_string(over.shape->Anchor()->Start())
                                      : std::string("no shape");
         out += over.range ? " and a range" : "";
         if (over.shape) over.shape->Select();
         // The selection's type after the Shape's Select, when a shape was hit.
         out += " " + std::to_string(a.Selection()->Type());
         // Select by name on a Range after a Shape's Select: each its own member.
         a.ActiveDocument()->Range(1, 3)->Select();
         out += " " + std::to_string(a.Selection()->Start()) + "-" + std::to_string(a.Selection()->End());
         // A point above and left of the window's origin, where neither a range nor a shape is
         // expected.
         const pw::PointHit off = win->RangeFromPoint(-4, -4);
         return out + (off.range || off.shape ? " something off the page" : " nothing off the page");
       }},
      {"NormalTemplate, its Saved state and the customization context",
       [](auto& a, auto& sim) {
         // Normal is made the customization context, so adding a bar writes to it. Saved is read
         // before and after the bar is added. The bar is then deleted and Saved is put back to
         // true.
         auto normal = a.NormalTemplate();
         a.SetCustomizationContext(*normal);
         const bool before = normal->Saved();
         auto bar = a.CommandBars()->Add(u"Ctx", pw::msoBarTop, false, true);
         const bool after = normal->Saved();
         bar->Delete();
         normal->SetSaved(true);
         // Compared inside Word, to show that the context set through the interface is the
         // template Word holds as Normal.
         const bool context = Sim(sim.CustomizationContext())->state() == Sim(sim.NormalTemplate())->state();
         return std::to_string(before) + " " + std::to_string(after) + " " + std::to_string(normal->Saved()) +
                " " + std::to_string(context) + " " + std::to_string(a.CustomizationContext()->Saved());
       }},
      {"AddIns.Add of a missing template",
       [](auto& a, auto&) { return a.AddIns()->Add(u"C:\\nowhere\\none.dot", true) ? "added" : "none"; }},
      {"Templates.Item by a name it does not hold",
       [](auto& a, auto&) { return a.Templates()->Item(u"C:\\x.dot") ? "found" : "none"; }},
      {"AddIns.Item by a name it does not hold",
       [](auto& a, auto&) { return a.AddIns()->Item(u"none.dot") ? "found" : "none"; }},
      {"Command bar with a popup and a button whose click is cancelled",
       [](auto& a, auto& sim) {
         // Bars are counted before and after, so only the one added here shows in the result.
         auto bars = a.CommandBars();
         const int32_t before = bars->Count();
         auto bar = bars->Add(u"Bar", pw::msoBarTop, false, true);
         bar->SetVisible(true);
         bar->SetTop(200);
         auto btn = bar->Controls()->Add(pw::msoControlButton, 1, {}, 0, true);
         btn->SetCaption(u"按钮");
         btn->SetTag(u"clearFormat");
         btn->SetStyle(pw::msoButtonCaption);
         btn->SetBeginGroup(true);
         auto popup = bar->Controls()->Add(pw::msoControlPopup, 1, {}, 0, true);
         popup->SetCaption(u"菜单");
         auto item = popup->Controls()->Add(pw::msoControlButton, 1, {}, 0, true);
         item->SetState(pw::msoButtonDown);
         std::string clicks;
         // The handler appends the tag and the cancel flag it was given, then cancels. Two
         // Executes run with it attached and one after its removal, so clicks shows how many calls
         // reached it.
         const auto cookie = btn->AddClickHandler([&](pw::CommandBarControl& c, bool& cancel) {
           clicks += Txt(c.Tag()) + (cancel ? "+" : "-");
           cancel = true;
         });
         btn->Execute();
         btn->Execute();
         btn->RemoveClickHandler(cookie);
         btn->Execute();
         // What the add-in only sets, read back from the Word behind the adapter.
         auto held = Sim(sim.CommandBars()->Item(u"Bar"));
         auto heldButton = Sim(held->Controls()->Item(1));
         auto heldItem = Sim(Sim(held->Controls()->Item(2))->Controls()->Item(1));
         return std::to_string(bars->Count() - before) + " " + Txt(bars->Item(u"Bar")->Name()) + " " +
                std::to_string(bar->Controls()->Count()) + " " + Txt(heldButton->Caption()) + " " +
                std::to_string(bar->Controls()->Item(2)->Type()) + " " + std::to_string(heldItem->State()) +
                " " + std::to_string(heldButton->Style()) + " " + std::to_string(heldButton->BeginGroup()) +
                " " + std::to_string(held->Top()) + " " + std::to_string(bar->Visible()) + " " + clicks;
       }},
      {"Deleting the bar",
       [](auto& a, auto&) {
         // After Delete, reading the bar by the same name fails, and Outcome records that as
         // "error N".
         a.CommandBars()->Item(u"Bar")->Delete();
         return Txt(a.CommandBars()->Item(u"Bar")->Name());
       }},
      {"WindowBeforeDoubleClick, cancelled by the second handler",
       [](auto& a, auto& sim) {
         std::string seen;
         // The first handler records where the selection starts and whether it was already
         // cancelled. The second, added after it, cancels.
         const auto first = a.AddWindowBeforeDoubleClick([&](pw::Selection& sel, bool& cancel) {
           seen += "1:" + std::to_string(sel.Start()) + (cancel ? "+" : "-");
         });
         const auto second = a.AddWindowBeforeDoubleClick([&](pw::Selection&, bool& cancel) {
           seen += " 2";
           cancel = true;
         });
         // The count of Word's own double-click actions is taken before the three clicks. The
         // difference at the end shows which clicks went uncancelled: both handlers on the first,
         // only the first on the second, none on the third.
         const int32_t actions = sim.WordDoubleClickActions();
         sim.DoubleClickText(3);
         a.RemoveWindowBeforeDoubleClick(second);
         sim.DoubleClickText(3);
         a.RemoveWindowBeforeDoubleClick(first);
         sim.DoubleClickText(3);
         return seen + " | Word acted " + std::to_string(sim.WordDoubleClickActions() - actions);
       }},
      {"Activate",
       [](auto& a, auto& sim) {
         // ActivateCount is read in Word, to show that Activate reached it.
         a.Activate();
         return std::to_string(sim.ActivateCount());
       }},
      {"The footer's own story: StoryType, SetRange, a caret there, Undo",
       [](auto& a, auto&) {
         auto doc = a.ActiveDocument();
         // The footer story is given three characters. SetRange is then called with its start
         // after its end, and both sides' handling of that is compared.
         auto footer = doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
         footer->SetText(u"第1页");
         footer->SetRange(3, 1);
         footer->Select();
         const auto sel = a.Selection()->Range();
         std::string out = std::to_string(doc->Sections()->Count()) + " " +
                           std::to_string(footer->StoryType()) + " " + std::to_string(sel->StoryType()) +
                           " " + Txt(sel->Text()) + " " + std::to_string(sel->Start()) + " " +
                           std::to_string(doc->Content()->StoryType());
         // Records whether Undo reported undoing anything. The footer's text is then read again.
         out += doc->Undo() ? " undone " : " kept ";
         out += Txt(doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range()->Text());
         // Returns the selection to the main text, so the steps after this one start there.
         doc->Range(0, 0)->Select();
         return out + " " + std::to_string(a.Selection()->Range()->StoryType());
       }},
      {"The headers' and footers' shapes, reached from any of them",
       [](auto& a, auto&) {
         auto doc = a.ActiveDocument();
         auto footer = doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary);
         // The header's Shapes collection is given a line anchored in the footer. The count is
         // then read from the header, from the footer and from the document.
         auto shapes = doc->Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterPrimary)->Shapes();
         auto line = shapes->AddLine(10, 10, 50, 30, *footer->Range());
         std::string out = std::to_string(shapes->Count()) + " " + std::to_string(footer->Shapes()->Count()) +
                           " " + std::to_string(doc->Shapes()->Count()) + " " +
                           std::to_string(shapes->Item(1)->Anchor()->StoryType()) + " " +
                           Txt(shapes->Item(1)->Name());
         // A second line is anchored in the main text through the header's collection. Whether it
         // succeeds or raises an error, the outcome becomes part of the result.
         try {
           shapes->AddLine(0, 0, 10, 10, *doc->Range(0, 0));
           out += " added in the main text";
         } catch (const PlatformError& e) {
           out += " error " + std::to_string(e.code());
         }
         // Deleting the line brings the collection's count back down; the result ends with that
         // count.
         line->Delete();
         return out + " " + std::to_string(shapes->Count());
       }},
      {"A custom undo record opened, nested and ended",
       [](auto& a, auto&) {
         auto record = a.UndoRecord();
         std::string out;
         // Reads a fresh UndoRecord each time, so the state comes from Word and not from a cached
         // object.
         const auto state = [&] { out += a.UndoRecord()->IsRecordingCustomRecord() ? "open " : "none "; };
         state();
         // Two records are started, one inside the other, and ended one at a time. The state is
         // read after each change.
         record->StartCustomRecord(u"另一个宏");
         record->StartCustomRecord(u"");
         state();
         record->EndCustomRecord();
         state();
         record->EndCustomRecord();
         state();
         try {
           // A 65-character name. Any error it raises is added to the result, and the state is
           // read once more after it.
           record->StartCustomRecord(std::u16string(65, u'x'));
         } catch (const PlatformError& e) {
           out += "error " + std::to_string(e.code());
         }
         state();
         return out;
       }},
      {"A first page's header, a story of its own: StoryType and StoryLength there and in the main text",
       [](auto& a, auto&) {
         auto doc = a.ActiveDocument();
         // The first page's header holds 4 characters. A caret at 4 sits at their end, and typing
         // there adds 3 more.
         auto header = doc->Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterFirstPage)->Range();
         header->SetText(u"化学试卷");
         header->SetRange(4, 4);
         header->Select();
         a.Selection()->TypeText(u"（一）");
         const auto sel = a.Selection()->Range();
         // StoryLength is read in the header and in the main text, through both a collapsed range
         // and Content.
         std::string out = std::to_string(sel->StoryType()) + " " + std::to_string(sel->StoryLength()) + " " +
                           std::to_string(doc->Range(0, 0)->StoryLength()) + " " +
                           std::to_string(doc->Content()->StoryLength());
         // Returns the selection to the main text before reading the header.
         doc->Range(0, 0)->Select();
         return out + " " + Txt(doc->Sections()->Item(1)->Headers()->Item(2)->Range()->Text());
       }},
      {"Even pages' header, which the simulated Word does not keep",
       [](auto& a, auto&) {
         return Txt(a.ActiveDocument()->Sections()->Item(1)->Headers()->Item(3)->Range()->Text());
       }},
      {"The document at the end", [](auto& a, auto&) { return Txt(a.ActiveDocument()->Content()->Text()); }},
  };
  // The same vector is returned on every call, since it is built only once.
  return steps;
}

class WordAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Created after CoInitializeEx, in the apartment the adapter calls from.
    standIn_ = standin::CreateApplication(adapted_.sim);
    adapter_ = std::make_unique<win32::ComWordApplication>(standIn_);
  }
  void TearDown() override {
    adapter_.reset();
    if (standIn_) standIn_->Release();
    CoUninitialize();
  }

  win32::Win32FileSystem files_;
  win32::Win32CodePage codePage_;
  Word direct_{files_, codePage_};
  Word adapted_{files_, codePage_};
  IDispatch* standIn_ = nullptr;
  std::unique_ptr<win32::ComWordApplication> adapter_;
};

// Each step runs first on the simulated Word directly, which serves as both app and sim, and then
// through the adapter. Both sides reach every step in the same state.
TEST_F(WordAdapterTest, EveryMemberGivesWhatTheSimulatedWordGivesDirectly) {
  for (const Step& step : Session()) {
    const std::string expected = Outcome(step, *direct_.sim, *direct_.sim);
    const std::string actual = Outcome(step, *adapter_, *adapted_.sim);
    EXPECT_EQ(actual, expected) << step.what;
  }
  // Both documents end the same, formatting included.
  EXPECT_EQ(direct_.sim->SimActiveDocument()->TextDump(), adapted_.sim->SimActiveDocument()->TextDump());
}

// A Word before 2010 has no UndoRecord: reading it fails as a member Word lacks, on both sides.
TEST_F(WordAdapterTest, AWordBefore2010HasNoUndoRecord) {
  Word old{files_, codePage_};
  old.sim->SetVersion(u"12.0");
  IDispatch* standIn = standin::CreateApplication(old.sim);
  {
    win32::ComWordApplication adapter(standIn);
    // The adapter and the simulated Word must both refuse with the same code.
    for (pw::Application* app :
         {static_cast<pw::Application*>(&adapter), static_cast<pw::Application*>(old.sim.get())}) {
      try {
        app->UndoRecord();
        ADD_FAILURE() << "an UndoRecord";
      } catch (const PlatformError& e) {
        EXPECT_EQ(e.code(), platform::office::kErrNoSuchMember);
      }
    }
  }
  // Released after the adapter's scope has ended.
  standIn->Release();
}

TEST_F(WordAdapterTest, WordsErrorNumbersComeThrough) {
  const struct {
    const char* what;
    std::function<void(pw::Application&)> call;
    int32_t code;
  } cases[] = {
      {"no document", [](pw::Application& a) { a.ActiveDocument(); }, pw::kWdErrNoDocument},
      {"no such template", [](pw::Application& a) { a.Templates()->Item(u"C:\\none.dot"); },
       pw::kWdErrNoSuchMember},
      {"bad international index", [](pw::Application& a) { a.International(-5); }, pw::kWdErrBadParameter},
  };
  // Each call runs through the adapter, and must raise the listed Word number rather than return.
  for (const auto& c : cases) {
    try {
      c.call(*adapter_);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what;
    }
  }
}

// The calls through which the add-in has Word build its template, in their documented places:
// the file the stand-in writes is a compound file as Word's are, and holds what the calls made.
TEST_F(WordAdapterTest, WordBuildsATemplateThroughTheAddinsCalls) {
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  // A folder under the current directory, created when missing. The template and the picture both
  // go there and are deleted at the end.
  const std::u16string folder = win32::Narrow16(cwd) + u"\\template-build\\";
  if (!files_.FolderExists(folder)) files_.CreateFolder(folder);
  const std::u16string tmp = folder + u"VudiZede.tmp.dot", png = folder + u"strip.png";
  // A PNG's signature and header chunk, 4 x 2 pixels: all the simulated Word reads of it.
  std::string picture("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x02\x08\x06\0\0\0", 29);
  // Writes the picture file that AddPicture reads below.
  files_.WriteBytes(png, picture);
  // A template left by an earlier run is removed, so SaveAs writes a new file.
  if (files_.FileExists(tmp)) files_.DeleteFile(tmp);

  // Alerts are off while the template is built and turned back on once it is saved.
  adapter_->SetDisplayAlerts(pw::wdAlertsNone);
  EXPECT_EQ(adapter_->DisplayAlerts(), pw::wdAlertsNone);
  auto templ = adapter_->Documents()->Add(true, false);
  templ->Content()->Delete();
  templ->SaveAs(tmp, pw::wdFormatTemplate, false);
  templ->Close(false);
  const std::string written = files_.ReadBytes(tmp);
  EXPECT_TRUE(adapter_->IsOwnTemplateFile(written));
  EXPECT_FALSE(direct_.sim->IsOwnTemplateFile(written));  // only the stand-in reads it

  // Loading the saved file as an add-in is what makes Templates()->Item(tmp) find it below.
  auto addIn = adapter_->AddIns()->Add(tmp, true);
  auto scratch = adapter_->Documents()->Add(false, false);
  auto entries = adapter_->Templates()->Item(tmp)->AutoTextEntries();
  // A paragraph mark at the start, which becomes the anchor's paragraph and the entry's text.
  scratch->Range(0, 0)->SetText(u"\r");
  auto line = scratch->Shapes()->AddLine(0, 0, 90, 60, *scratch->Range(0, 0));
  line->Line()->SetEndArrowheadStyle(pw::msoArrowheadTriangle);
  line->Line()->SetWeight(1);
  line->Line()->ForeColor()->SetRGB(0);
  line->SetName(u"箭头");
  line->SetAlternativeText(u"箭头");
  // The entry is made from the line's anchor. The line is deleted right after and the count
  // reaches 0, while the saved entry still holds the shape.
  entries->Add(u"箭头", *line->Anchor());
  line->Delete();
  EXPECT_EQ(scratch->Shapes()->Count(), 0);
  // A 54 by 698 picture, the size checked after loading.
  auto strip = scratch->Shapes()->AddPicture(png, false, true, 24, 72, 54, 698, *scratch->Range(0, 0));
  strip->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
  strip->SetName(u"密封线");
  entries->Add(u"密封线", *strip->Anchor());
  // A third entry, made only to be deleted, so that the file holds two.
  entries->Add(u"多余", *scratch->Range(0, 1));
  ASSERT_EQ(entries->Count(), 3);
  EXPECT_EQ(entries->Item(3)->Name(), u"多余");
  entries->Item(3)->Delete();
  // Marked unsaved so that Save writes the entries to the file.
  adapter_->Templates()->Item(tmp)->SetSaved(false);
  adapter_->Templates()->Item(tmp)->Save();
  adapter_->SetDisplayAlerts(pw::wdAlertsAll);
  addIn->SetInstalled(false);
  addIn->Delete();
  scratch->Close(false);
  // With the add-in gone and the scratch document closed, no document is left, and the template
  // can no longer be found by its path.
  EXPECT_EQ(adapter_->Documents()->Count(), 0);
  EXPECT_THROW(adapter_->Templates()->Item(tmp), PlatformError);

  // Reads the file back from disk, apart from the session that wrote it.
  const auto state = sim::word::SimTemplate::Load(*adapted_.sim, tmp);
  ASSERT_EQ(state->entries.size(), 2u);
  EXPECT_EQ(state->entries[0]->content.text, u"\r");  // the anchor's paragraph mark with the shape
  const sim::RichShape& arrow = state->entries[0]->content.shapes.at(0);
  EXPECT_EQ(arrow.kind, pw::msoLine);
  EXPECT_EQ(arrow.width, 90);
  EXPECT_EQ(arrow.height, 60);
  EXPECT_EQ(arrow.endArrowhead, 1);
  EXPECT_EQ(arrow.lineWeight, 1);
  EXPECT_EQ(arrow.altText, u"箭头");
  const sim::RichShape& sealing = state->entries[1]->content.shapes.at(0);
  EXPECT_EQ(sealing.kind, pw::msoPicture);
  EXPECT_EQ(sealing.name, u"密封线");
  EXPECT_EQ(sealing.relativeHorizontal, pw::wdRelativeHorizontalPositionPage);
  EXPECT_EQ(sealing.width, 54);
  EXPECT_EQ(sealing.height, 698);
  // The picture's bytes are the same 29 written to strip.png.
  EXPECT_EQ(sealing.picture.data, picture);
  // Both files are removed, leaving only the folder for later runs.
  files_.DeleteFile(tmp);
  files_.DeleteFile(png);
}

// Each call of type goes through Selection, TypeText, Font, SetSubscript and Start.
TEST_F(WordAdapterTest, DispIdsAreLookedUpOncePerInterfaceAndMember) {
  adapter_->Documents()->Add();
  const auto type = [&] {
    auto sel = adapter_->Selection();
    sel->TypeText(u"H2O");
    sel->Font()->SetSubscript(false);
    return sel->Start();
  };
  // The first call fills the cache. Five more calls must then add neither a name lookup nor a
  // cached DISPID.
  type();
  const long lookups = standin::NameLookups();
  const size_t cached = adapter_->CachedDispIds();
  for (int i = 0; i < 5; ++i) type();
  EXPECT_EQ(standin::NameLookups(), lookups);
  EXPECT_EQ(adapter_->CachedDispIds(), cached);
  // One typing plus five more gives six copies of "H2O".
  EXPECT_EQ(adapted_.sim->SimActiveDocument()->Content()->Text(), u"H2OH2OH2OH2OH2OH2O\r");
}

TEST_F(WordAdapterTest, AfterReleaseNothingOfWordIsHeld) {
  // The baseline already counts the Application that the test holds through standIn_.
  const long before = standin::LiveObjects();
  adapter_->Documents()->Add();
  auto range = adapter_->ActiveDocument()->Content();
  auto selection = adapter_->Selection();
  adapter_->AddWindowBeforeDoubleClick([](pw::Selection&, bool&) {});
  auto bar = adapter_->CommandBars()->Add(u"Bar", pw::msoBarTop, false, true);
  auto button = bar->Controls()->Add(pw::msoControlButton, 1, {}, 0, true);
  button->AddClickHandler([](pw::CommandBarControl&, bool&) {});
  EXPECT_GT(standin::LiveObjects(), before);
  // Two sinks: the double-click handler and the button's click handler.
  EXPECT_EQ(standin::AdvisedSinks(), 2);

  // Lets go of every Word object the adapter holds, while the add-in-side objects made from it
  // stay alive.
  adapter_->Release();
  // Only the Application the test holds is left, and no sink stays advised.
  EXPECT_EQ(standin::LiveObjects(), before);
  EXPECT_EQ(standin::AdvisedSinks(), 0);
  // The add-in's objects still exist; using them fails as on a released object.
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { range->Text(); }, [&] { selection->Start(); },
                                          [&] { button->Execute(); }, [&] { adapter_->Version(); }}) {
    try {
      call();
      ADD_FAILURE() << "a released object answered";
    } catch (const PlatformError& e) {
      // Every released object fails with the same code.
      EXPECT_EQ(e.code(), kErrObjectNotSet);
    }
  }
}

TEST_F(WordAdapterTest, ButtonPicturesGoToWordAsPictureObjects) {
  win32::RawCanvas canvas;
  win32::ComWordApplication withCanvas(standIn_, &canvas);
  auto bar = withCanvas.CommandBars()->Add(u"Bar", pw::msoBarTop, false, true);
  auto button = bar->Controls()->Add(pw::msoControlButton, 1, {}, 0, true);
  // A 2 by 2 picture of four colours, and a black mask with one white pixel.
  platform::Image picture(2, 2), mask(2, 2, 0xFF000000);
  picture.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  mask.At(1, 1) = 0xFFFFFFFF;
  button->SetPicture(
      std::make_shared<pw::ButtonPicture>(pw::ButtonPicture{win32::RawCanvas::Encode(picture), 2, 2}));
  button->SetMask(
      std::make_shared<pw::ButtonPicture>(pw::ButtonPicture{win32::RawCanvas::Encode(mask), 2, 2}));
  // Word holds the pixels (the stand-in keeps them as a DIB) ...
  auto held = Sim(adapted_.sim->CommandBars()->Item(u"Bar")->Controls()->Item(1));
  ASSERT_TRUE(held->Picture() && held->Mask());
  EXPECT_EQ(platform::DibToImage(held->Picture()->png), picture);
  EXPECT_EQ(platform::DibToImage(held->Mask()->png), mask);
  // Setting null takes the picture off Word's button as well.
  button->SetPicture(nullptr);
  EXPECT_EQ(held->Picture(), nullptr);
  // Without a canvas the PNG bytes cannot be read: an error, and Word's button keeps its mask.
  auto plain = adapter_->CommandBars()->Item(u"Bar")->Controls()->Item(1);
  EXPECT_THROW(plain->SetMask(std::make_shared<pw::ButtonPicture>(
                   pw::ButtonPicture{win32::RawCanvas::Encode(picture), 2, 2})),
               PlatformError);
  // The failed SetMask left Word's mask as it was.
  EXPECT_EQ(platform::DibToImage(held->Mask()->png), mask);
  // Releases the second adapter's hold on Word's objects.
  withCanvas.Release();
}

TEST_F(WordAdapterTest, TheStandInRefusesCallsWordWouldRefuse) {
  // A required argument left out, a Long passed by value where Word writes back, a method called
  // as a property, a property set that is read-only.
  using win32::CallByName;
  using win32::Var;
  Var docs = CallByName(standIn_, u"Documents", {}, DISPATCH_PROPERTYGET);
  // A document is opened; the Document object returned is not needed and is released at once.
  CallByName(docs.AsObject(), u"Add", {}, DISPATCH_METHOD).AsObject()->Release();
  Var doc = CallByName(standIn_, u"ActiveDocument", {}, DISPATCH_PROPERTYGET);
  Var range = CallByName(doc.AsObject(), u"Content", {}, DISPATCH_PROPERTYGET);
  Var window = CallByName(standIn_, u"ActiveWindow", {}, DISPATCH_PROPERTYGET);
  // Gives 0 when the call succeeds and the error's code when it raises a PlatformError.
  const auto code = [](const std::function<void()>& call) {
    try {
      call();
      return 0;
    } catch (const PlatformError& e) {
      return e.code();
    }
  };
  IDispatch* r = range.AsObject();
  IDispatch* w = window.AsObject();
  IDispatch* d = doc.AsObject();
  // SetRange takes two arguments; here only one is given.
  EXPECT_NE(code([&] { CallByName(r, u"SetRange", {Var::Int(1)}, DISPATCH_METHOD); }), 0);
  EXPECT_EQ(code([&] {
              // The four out arguments are passed by value as Ints, where Word writes back through
              // them.
              CallByName(w, u"GetPoint", {Var::Int(0), Var::Int(0), Var::Int(0), Var::Int(0), Var::Object(r)},
                         DISPATCH_METHOD);
            }),
            kErrTypeMismatch);
  // A method invoked as a property get.
  EXPECT_NE(code([&] { CallByName(r, u"Select", {}, DISPATCH_PROPERTYGET); }), 0);
  // Name is read-only on a document.
  EXPECT_NE(code([&] { win32::PutByName(d, u"Name", Var::Text(u"x")); }), 0);
  // Releases the three objects whose references the test took out of the Vars.
  r->Release();
  w->Release();
  d->Release();
}

}  // namespace
}  // namespace tarnwick
