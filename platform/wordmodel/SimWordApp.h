#pragma once
// The simulated Word application: documents, the selection, the shared find object, options,
// add-ins and templates, command bars, the active window and its view, and the double-click
// event. Besides Word's own members it offers what a user or the stand-in host does to Word:
// setting the version, double-clicking, and opening or saving documents.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/word/Word.h"
#include "platform/wordmodel/SimDocument.h"
#include "platform/wordmodel/SimTemplate.h"
#include "platform/wordmodel/SimUndoRecord.h"

namespace tarnwick::sim::word {

class SimSelection;
class SimFind;
class SimWordApp;
struct CommandBarState;

// Word's Documents collection, for the hosts and tests that open documents as a user does; the
// add-in itself only works in the document Word has active.
class SimDocuments final : public pw::Documents {
 public:
  explicit SimDocuments(SimWordApp& app) : app_(app) {}
  int32_t Count() const override;
  pw::DocumentPtr Add(bool newTemplate = false, bool visible = true) override;

 private:
  SimWordApp& app_;
};

struct ViewState {
  int32_t type = pw::wdPrintView;
  bool fullScreen = false;
  int32_t zoom = 100;
  // The document window's client height in pixels: text below it is off the screen, where
  // Window.GetPoint fails. 0: everything shows.
  int32_t screenHeight = 0;
  // The screen's dots per inch. Word is aware of the screen's scale: at 100 % zoom a point is
  // dpi / 72 pixels, and what it draws in pixels (the gap between pages) grows by dpi / 96.
  int32_t dpi = 96;
  double PixelsPerPoint() const { return dpi / 72.0 * zoom / 100.0; }
  double ScreenScale() const { return dpi / 96.0; }
};

class SimWordApp final : public pw::Application {
 public:
  // Our own SaveAs format: the text dump (see SimDocument::TextDump), in UTF-8.
  static constexpr int32_t kFormatTextDump = 1000;

  SimWordApp(platform::FileSystem& files, const platform::CodePage& codePage, platform::Clipboard& clipboard);
  ~SimWordApp() override;

  // ---- the simulation's own controls
  void SetVersion(std::u16string version) { version_ = std::move(version); }
  // The system's decimal and thousands separators ("." and "," unless set).
  void SetNumberSeparators(std::u16string decimal, std::u16string thousands) {
    decimalSeparator_ = std::move(decimal);
    thousandsSeparator_ = std::move(thousands);
  }
  // Whether deleting a paragraph's mark alone takes the floating shapes anchored in that
  // paragraph, as some Word may do (off: they go on in the joined paragraph).
  void SetMarkTakesShapes(bool on) { markTakesShapes_ = on; }
  bool MarkTakesShapes() const { return markTakesShapes_; }
  // A double-click on the text at `pos`: selects the picture there (or the word's character),
  // raises WindowBeforeDoubleClick, and unless cancelled counts Word's own action.
  void DoubleClickText(int32_t pos);
  // A double-click on the document's floating shape `index` (1-based).
  void DoubleClickShape(int32_t index);
  // A left click at screen pixel (x, y) of the document window (see PageLayout.h for where text
  // and pages lie): on a floating shape it selects the shape, the last added on top; elsewhere it
  // puts the caret at the nearest position of the text there.
  void ClickAt(int32_t x, int32_t y);
  // A double-click there: selects what is under the point, then as DoubleClickText/DoubleClickShape.
  void DoubleClickAt(int32_t x, int32_t y);
  // What is at screen pixel (x, y), as Window.RangeFromPoint gives it: the floating shape on top
  // there, else the collapsed range of the text; nothing left of or above the client area.
  pw::PointHit RangeFromPoint(int32_t x, int32_t y);
  // Where a floating shape shows on the screen, in pixels (the inverse of what ClickAt reads).
  bool ShapeScreenRect(const SimDocument& doc, const RichShape& shape, int32_t& left, int32_t& top,
                       int32_t& width, int32_t& height) const;
  // Word's main window procedure: mouse messages on its client area act on the document.
  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
  int32_t WordDoubleClickActions() const { return wordDoubleClickActions_; }
  int32_t ActivateCount() const { return activateCount_; }
  pw::DocumentsPtr Documents() override;
  std::shared_ptr<SimDocument> OpenDocument(std::u16string_view fileName);
  void SaveDocument(SimDocument& doc, std::u16string_view fileName, int32_t fileFormat);
  // Bytes that every template file this Word writes begins with, and that it skips when reading
  // one (the stand-in for Word sets the compound file's signature, as Word's own files begin).
  void SetTemplateFileHeader(std::string header) { templateFileHeader_ = std::move(header); }
  const std::string& TemplateFileHeader() const { return templateFileHeader_; }
  // Templates this Word cannot write (every template's Save, until set back to kNone).
  void SetTemplateWriteFault(TemplateWriteFault fault) { templateWriteFault_ = fault; }
  TemplateWriteFault templateWriteFault() const { return templateWriteFault_; }

  // ---- plumbing for the objects of the simulation
  platform::FileSystem& Files() { return files_; }
  const platform::CodePage& CodePage() const { return codePage_; }
  platform::Clipboard& Clipboard() { return clipboard_; }
  std::shared_ptr<SimDocument> SimActiveDocument();  // fails when none is open
  std::shared_ptr<SimSelection> SimSelectionObject() { return selection_; }
  bool IsActiveDocument(const SimDocument& doc) const { return active_.get() == &doc; }
  // How often Word showed the compatibility checker on saving a template in the 97-2003 format.
  int32_t CompatibilityChecks() const { return compatibilityChecks_; }
  // How often Word asked whether to save a changed template it unloaded.
  int32_t SavePrompts() const { return savePrompts_; }
  // Saving a template in the 97-2003 format: Word 2007 and later show the compatibility checker
  // unless alerts are off.
  void CheckCompatibility();
  void CountSavePrompt() { ++savePrompts_; }
  pw::FindPtr SharedFind();
  void ActivateDocument(const std::shared_ptr<SimDocument>& doc);
  void CloseDocument(const std::shared_ptr<SimDocument>& doc);
  void SelectRange(const std::shared_ptr<SimDocument>& doc, int32_t start, int32_t end);
  std::vector<std::shared_ptr<SimDocument>>& documents() { return documents_; }
  std::vector<std::shared_ptr<TemplateState>>& templates() { return templates_; }
  std::vector<std::shared_ptr<AddInState>>& addIns() { return addIns_; }
  std::vector<std::shared_ptr<CommandBarState>>& commandBars() { return commandBars_; }
  ViewState& view() { return view_; }
  // A command bar was added or deleted: Word records it in the customization context.
  void CommandBarsChanged() { customizationContext_->saved = false; }
  void SetFullScreen(bool on);
  // The highlight colour Word's highlighter applies (the user's choice; yellow unless set).
  int32_t DefaultHighlightColorIndex() const { return defaultHighlight_; }
  void SetDefaultHighlightColorIndex(int32_t index);

  // ---- pw::Application
  std::u16string Version() const override { return version_; }
  pw::DocumentPtr ActiveDocument() override { return SimActiveDocument(); }
  pw::SelectionPtr Selection() override;
  pw::WindowPtr ActiveWindow() override;
  bool ScreenUpdating() const { return screenUpdating_; }
  void SetScreenUpdating(bool on) override { screenUpdating_ = on; }
  int32_t DisplayAlerts() const override { return displayAlerts_; }
  void SetDisplayAlerts(int32_t alerts) override;
  void Activate() override { ++activateCount_; }
  pw::AddInsPtr AddIns() override;
  pw::TemplatesPtr Templates() override;
  pw::TemplatePtr NormalTemplate() override;
  pw::TemplatePtr CustomizationContext() override;
  void SetCustomizationContext(const pw::Template& context) override;
  pw::CommandBarsPtr CommandBars() override;
  std::u16string International(int32_t index) const override;
  pw::EventCookie AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) override;
  void RemoveWindowBeforeDoubleClick(pw::EventCookie cookie) override;
  bool IsOwnTemplateFile(std::string_view head) const override;
  // Fails before Word 2010 ("14.0"), as a member Word does not have.
  pw::UndoRecordPtr UndoRecord() override;

 private:
  platform::FileSystem& files_;
  const platform::CodePage& codePage_;
  platform::Clipboard& clipboard_;
  std::u16string version_ = u"16.0";
  std::u16string decimalSeparator_ = u".";
  std::u16string thousandsSeparator_ = u",";
  std::vector<std::shared_ptr<SimDocument>> documents_;
  std::shared_ptr<SimDocument> active_;
  std::shared_ptr<SimSelection> selection_;
  std::shared_ptr<SimFind> find_;
  bool screenUpdating_ = true;
  int32_t displayAlerts_ = pw::wdAlertsAll;
  int32_t compatibilityChecks_ = 0;
  int32_t savePrompts_ = 0;
  int32_t defaultHighlight_ = pw::wdYellow;
  std::vector<std::shared_ptr<TemplateState>> templates_;  // Normal first
  std::shared_ptr<TemplateState> customizationContext_;
  std::vector<std::shared_ptr<AddInState>> addIns_;
  std::vector<std::shared_ptr<CommandBarState>> commandBars_;
  ViewState view_;
  std::map<pw::EventCookie, BeforeDoubleClickHandler> doubleClickHandlers_;
  pw::EventCookie nextCookie_ = 1;
  int32_t wordDoubleClickActions_ = 0;
  int32_t activateCount_ = 0;
  int32_t untitled_ = 0;
  std::string templateFileHeader_;
  bool markTakesShapes_ = false;
  TemplateWriteFault templateWriteFault_ = TemplateWriteFault::kNone;
  std::shared_ptr<UndoRecordState> undoRecord_ = std::make_shared<UndoRecordState>();

  struct Hit {
    std::shared_ptr<ShapeState> shape;  // the floating shape on top there, if any
    int32_t position = 0;               // the text position nearest to the point
  };
  Hit HitAt(int32_t x, int32_t y);
  void RaiseDoubleClick();
};

}  // namespace tarnwick::sim::word
