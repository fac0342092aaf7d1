/*
 * Fills the symbol palette. Each tab index maps to a fixed table of symbols, and a tab change
 * replaces the row of buttons with one button per symbol. Each new button copies its size, style
 * and font from the layout's template button. Buttons carry their 1-based index, and a click
 * inserts the list_ entry at that index at Word's selection.
 */
#include "commands/frmSymbol.h"

#include "base/error.h"
#include "platform/word/Word.h"

TARNWICK_FORM_TEXT(frmSymbol)

namespace tarnwick {

namespace ui = platform::ui;
namespace pw = platform::word;
using platform::Rgb;

namespace {

using S = std::u16string_view;
// The plus of the operators is the ASCII one; their minus and equals are the full-width forms,
// and the last is the ratio sign, not a colon.
constexpr S kChemistry[] = {u"g/mL",   u"mol/L", u"\u00B7", u"\u2193", u"\u2191",
                            u"\u25B3", u"(g)",   u"(l)",    u"(s)"};
constexpr S kNumbers[] = {u"\u2460", u"\u2461", u"\u2462", u"\u2463", u"\u2464",
                          u"\u2465", u"\u2466", u"\u2467", u"\u2468", u"\u2469"};
constexpr S kUnits[] = {u"\u00A7", u"\u2030", u"\u2103", u"\u2105", u"\u338F", u"\u339C",
                        u"\u339D", u"\u339E", u"\u33A1", u"\uFFE5", u"\u03C9", u"\uFFE1"};
constexpr S kRoman[] = {u"\u2160", u"\u2161", u"\u2162", u"\u2163",
                        u"\u2164", u"\u2165", u"\u2166", u"\u2167"};
constexpr S kArrows[] = {u"\u2190", u"\u2191", u"\u2192", u"\u2193",
                         u"\u2196", u"\u2197", u"\u2198", u"\u2199"};
constexpr S kMath[] = {u"\u221D", u"\u2227", u"\u2228", u"\uFF5E", u"\u222B",
                       u"\u2260", u"\u2264", u"\u2265", u"\u2248", u"\u221E"};
constexpr S kOperators[] = {u"+",      u"\uFF0D", u"\u00D7", u"\u00F7", u"\uFF1D",
                            u"\u2260", u"\u2264", u"\u2265", u"\u2248", u"\u2236"};

}  // namespace

std::span<const std::u16string_view> frmSymbol::Symbols(int32_t tab) {
  switch (tab) {
    case 1:
      return kChemistry;
    case 2:
      return kNumbers;
    case 3:
      return kUnits;
    case 4:
      return kRoman;
    case 5:
      return kArrows;
    case 6:
      return kMath;
    case 7:
      return kOperators;
    default:
      // Any other tab, including 0, gives an empty span, which leaves the row without buttons.
      return {};
  }
}

void frmSymbol::Open(AddinContext& ctx, int32_t tab) {
  auto self = LoadToolWindow<frmSymbol>(ctx);
  if (!self) return;
  self->form_->Show();
  // A fresh strip shows no tab, so the first setting after loading always fills the row.
  self->ucTabs1_->SetActiveTabIndex(tab);
}

std::shared_ptr<frmSymbol> frmSymbol::Current(AddinContext& ctx) {
  return WindowObject<frmSymbol>(ctx, kFormName);
}

void frmSymbol::Form_Load(ui::Form& form) {
  form_ = &form;
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmSymbol, controls::DescribedControlTypes());
  forms::SetUpForm(form, layout);
  ToolWindowLoad(ctx_, form);
  controls_ = std::make_unique<WindowControls>(ctx_, form);
  buttons_.clear();
  controls_->Place(layout, {{u"ucTabs1", [this](std::u16string_view name, std::vector<ui::PropValue>& args) {
                               if (name == u"TabChange" && !args.empty())
                                 if (const int32_t* i = std::get_if<int32_t>(&args[0])) ucTabs1_TabChange(*i);
                             }}});
  ucTabs1_ = &controls_->Get<controls::ucTabs>(u"ucTabs1");
  // Index 0 is the layout's template; the generated buttons take indexes 1 upward.
  template_ = &controls_->Get<controls::ucXPBtn>(u"myBtn", 0);
}

void frmSymbol::Form_Unload() {
  controls_.reset();
  buttons_.clear();
  template_ = nullptr;
  ucTabs1_ = nullptr;
}

void frmSymbol::ucTabs1_TabChange(int32_t index) {
  // Each old button is removed on its own, so one failed removal does not keep the rest.
  for (controls::ucXPBtn* b : buttons_) ResumeNext([&] { controls_->Remove(b); });
  buttons_.clear();
  // The symbols are copied into owned strings, and clicks read list_ rather than the tables.
  list_.assign(Symbols(index).begin(), Symbols(index).end());

  ui::UserControl& tpl = controls_->FrameOf(template_);
  const double top = tpl.Top(), width = tpl.Width(), height = tpl.Height();
  ui::Window* previous = &tpl;
  for (size_t i = 0; i < list_.size(); ++i) {
    const std::u16string& text = list_[i];
    const int32_t n = static_cast<int32_t>(i + 1);
    // If a button cannot be made, `previous` stays put, so the next button takes its place without
    // a gap. Because n is still its own index, each click inserts its own symbol.
    ResumeNext([&] {
      auto& b = controls_->Add<controls::ucXPBtn>(
          u"myBtn", u"Quillon.ucXPBtn", nullptr, {},
          [this, n](std::u16string_view name, std::vector<ui::PropValue>&) {
            if (name == u"Click") myBtn_Click(n);
          },
          n);
      ui::UserControl& frame = controls_->FrameOf(&b);
      // Buttons stay hidden while the row is built, and are all shown together at the end.
      frame.SetVisible(false);
      frame.Move(previous->Left() + previous->Width(), top, width, height);
      b.SetButtonStyle(template_->ButtonStyle());
      b.SetFont(template_->Font());
      b.SetCaption(text);
      // Each character past the first widens the button by 2 pixels.
      frame.SetWidth(width + 2.0 * (static_cast<double>(text.size()) - 1));
      buttons_.push_back(&b);
      previous = &frame;
    });
  }
  for (controls::ucXPBtn* b : buttons_) controls_->FrameOf(b).SetVisible(true);
}

void frmSymbol::myBtn_Click(int32_t index) {
  // The index is 1-based, matching n above; anything outside the current list is ignored.
  if (index < 1 || index > static_cast<int32_t>(list_.size())) return;
  // Without a document, or where Word refuses the text, the click does nothing.
  ResumeNext([&] {
    pw::SelectionPtr sel = ctx_.App().Selection();
    sel->InsertAfter(list_[static_cast<size_t>(index - 1)]);
    // Collapsing to the end puts the caret after the inserted symbol, so successive clicks insert
    // symbols one after another.
    sel->Collapse(pw::wdCollapseEnd);
  });
}

}  // namespace tarnwick
