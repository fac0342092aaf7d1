/*
 * Backs the settings window: it lists the rules read from the configuration store, fills the edit
 * fields from the selected rule, writes adds, edits, deletes and moves straight to the store, and
 * shows and saves two file paths. Before every write, CatchUp reloads the store. When the store's
 * generation differs from readGeneration_, CatchUp reads the list again and finds the chosen rule
 * by its content, so a change made elsewhere is not written at the wrong place. RefreshSettings
 * fills the list box from rules_ in order, so a list index is an index into rules_, and position_
 * carries the row to select across each refresh. A failed save refreshes the list but keeps what
 * was typed.
 */
#include "commands/frmSetting.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "services/ConfigIds.h"
#include "services/EquationStore.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmSetting)

namespace tarnwick {

namespace ui = platform::ui;
using platform::Rgb;

namespace {

constexpr char16_t kDefaultPath[] = u"默认";

// True when the store answers for the ID; any PlatformError from the lookup is taken to mean there
// is no such element.
bool ElementExists(clsXML& store, std::u16string_view id) {
  try {
    store.GetNodeAttr(id, u"ID");
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

std::u16string Decimal(int64_t v) { return FromUtf8(std::to_string(v)); }

}  // namespace

std::u16string NewRuleID(clsXML& store, const std::function<double()>& random) {
  // A drawn ID that names an element already would make AddElem add nothing and the attribute
  // writes land on that element: draw again.
  while (true) {
    std::u16string id;
    // Each draw is truncated and written without padding, so draws 0.0421, 0.5 and 0.99991 give
    // 421, 5000 and 9999 and the ID "42150009999". Different triples such as 1, 23 and 12, 3 can
    // give the same digits, which the existence check also catches.
    for (int k = 0; k < 3; ++k) id += Decimal(static_cast<int64_t>(random() * 10000));
    if (!ElementExists(store, id)) return id;
  }
}

void frmSetting::Open(AddinContext& ctx) {
  // Opened on the file as it now is, whatever was changed in it since it was read; one broken
  // meanwhile is said.
  if (ctx.xmlConfig) ctx.xmlConfig->ReloadIfChanged();
  // A reported problem does not stop the window from opening.
  TellConfigProblem(ctx);
  auto self = LoadToolWindow<frmSetting>(ctx);
  if (!self) return;
  self->form_->Show();
  self->tabSetting_->SetActiveTabIndex(1);
}

std::shared_ptr<frmSetting> frmSetting::Current(AddinContext& ctx) {
  return WindowObject<frmSetting>(ctx, kFormName);
}

WindowControls::HostEvent frmSetting::OnClick(void (frmSetting::*handler)()) {
  return [this, handler](std::u16string_view name, std::vector<ui::PropValue>&) {
    if (name == u"Click") (this->*handler)();
  };
}

void frmSetting::Form_Load(ui::Form& form) {
  form_ = &form;
  const auto seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // The engine lives inside the lambda, so each call advances it; generate_canonical turns its
  // output into the fraction NewRuleID expects.
  random_ = [engine = std::mt19937(seed)]() mutable { return std::generate_canonical<double, 32>(engine); };
  // Parsed once per process and reused by every later load of the window.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmSetting, controls::DescribedControlTypes());
  forms::SetUpForm(form, layout);
  ToolWindowLoad(ctx_, form);
  controls_ = std::make_unique<WindowControls>(ctx_, form);
  // Handlers are attached by control name; a TabChange whose first argument is not an int32 is
  // ignored.
  controls_->Place(layout, {
                               {u"tabSetting",
                                [this](std::u16string_view name, std::vector<ui::PropValue>& args) {
                                  if (name == u"TabChange" && !args.empty())
                                    if (const int32_t* i = std::get_if<int32_t>(&args[0]))
                                      tabSetting_TabChange(*i);
                                }},
                               {u"btnUp", OnClick(&frmSetting::btnUp_Click)},
                               {u"btnDown", OnClick(&frmSetting::btnDown_Click)},
                               {u"btnAdd", OnClick(&frmSetting::btnAdd_Click)},
                               {u"btnEdit", OnClick(&frmSetting::btnEdit_Click)},
                               {u"btnDel", OnClick(&frmSetting::btnDel_Click)},
                               {u"btnQuit", OnClick(&frmSetting::btnQuit_Click)},
                               {u"btnView", OnClick(&frmSetting::btnView_Click)},
                               {u"btnSetting1", OnClick(&frmSetting::btnSetting1_Click)},
                               {u"ucXPBtn1", OnClick(&frmSetting::ucXPBtn1_Click)},
                               {u"btnSetting2", OnClick(&frmSetting::btnSetting2_Click)},
                           });
  // The pointers are taken after Place has set up the controls, and they belong to controls_.
  tabSetting_ = &controls_->Get<controls::ucTabs>(u"tabSetting");
  ctChemInputFrame_ = &controls_->Get<ui::UserControl>(u"ctChemInput");
  ctDBFrame_ = &controls_->Get<ui::UserControl>(u"ctDB");
  txtName_ = &controls_->Get<controls::ucText>(u"txtName");
  txtSrc_ = &controls_->Get<controls::ucText>(u"txtSrc");
  txtRes_ = &controls_->Get<controls::ucText>(u"txtRes");
  txtDes_ = &controls_->Get<controls::ucText>(u"txtDes");
  chkIgCase_ = &controls_->Get<controls::ucXPCheck>(u"chkIgCase");
  lstRegu_ = &controls_->Get<ui::ListBox>(u"lstRegu");
  txtDBQues_ = &controls_->Get<controls::ucText>(u"txtDBQues");
  txtDBFCS_ = &controls_->Get<controls::ucText>(u"txtDBFCS");
  controls_->Keep(lstRegu_->ClickEvent.Subscribe([this] { lstRegu_Click(); }));
  ctDBFrame_->SetVisible(false);
  // Selection starts at the first rule. With the remembered paths cleared, an empty path box
  // counts as untouched, so RefreshSettings fills both boxes.
  position_ = 0;
  shownQues_.clear();
  shownFCS_.clear();
  RefreshSettings();
}

void frmSetting::Form_Unload() {
  // The control objects go before the engine destroys their frames.
  controls_.reset();
  tabSetting_ = nullptr;
  lstRegu_ = nullptr;
}

// Tab 1 shows the rule frame. Tab 2 moves the path frame onto the rule frame's top-left corner and
// shows it there. Any other index changes nothing.
void frmSetting::tabSetting_TabChange(int32_t index) {
  if (index == 1) {
    ctChemInputFrame_->SetVisible(true);
    ctDBFrame_->SetVisible(false);
  } else if (index == 2) {
    ctChemInputFrame_->SetVisible(false);
    ctDBFrame_->Move(ctChemInputFrame_->Left(), ctChemInputFrame_->Top());
    ctDBFrame_->SetVisible(true);
  }
}

void frmSetting::ReadRules() {
  rules_.clear();
  // Without a store the list stays empty and readGeneration_ keeps its last value.
  if (!ctx_.xmlConfig) return;
  // By name: what the window shows is what 修改 writes back, whatever order a hand-edited
  // rule's attributes stand in.
  rules_ = ctx_.xmlConfig->GetItems2Arr(config::kChemInputRules);
  // This is the generation the list matches; CatchUp and SavePath compare against it.
  readGeneration_ = ctx_.xmlConfig->generation();
}

void frmSetting::RefreshSettings() {
  ReadRules();
  lstRegu_->Clear();
  for (const ChemInputRule& r : rules_) lstRegu_->AddItem(r.Name());
  // position_ can be out of range, for example -1 after CatchUp found an empty list. A refused
  // SetListIndex leaves the row unselected instead of ending the refresh.
  ResumeNext([&] {
    if (!rules_.empty()) lstRegu_->SetListIndex(position_);
  });
  // Each path box is refilled only while it still holds what ShowPath last put there.
  ShowPath(config::kQuestionDb, *txtDBQues_);
  ShowPath(config::kEquationDb, *txtDBFCS_);
}

void frmSetting::RefreshKeepingFields() {
  // The fields are read before the refresh and written back after it, so the typed values stay
  // whatever the refresh selects.
  const std::u16string name = txtName_->Text(), src = txtSrc_->Text(), res = txtRes_->Text(),
                       desc = txtDes_->Text();
  const int32_t ignoreCase = chkIgCase_->Value();
  RefreshSettings();
  txtName_->SetText(name);
  txtSrc_->SetText(src);
  txtRes_->SetText(res);
  txtDes_->SetText(desc);
  ResumeNext([&] { chkIgCase_->SetValue(ignoreCase); });
}

bool frmSetting::CatchUp(int32_t& selected) {
  clsXML* store = ctx_.xmlConfig.get();
  if (!store) return false;
  store->ReloadIfChanged();
  // Broken in the editor since: the list stays as last read; said once, and nothing is written.
  if (TellConfigProblem(ctx_)) return false;
  // When the generation is the same, rules_ still matches the file, so the list and `selected`
  // stand.
  if (store->generation() == readGeneration_) return true;
  // A selection outside rules_, such as -1 for none, is left as it is; only the list is refreshed.
  if (selected >= 0 && selected < static_cast<int32_t>(rules_.size())) {
    const ChemInputRule shown = rules_[static_cast<size_t>(selected)];
    const std::vector<ChemInputRule> now = store->GetItems2Arr(config::kChemInputRules);
    // Found by its content; of identical rules, the one still at its place.
    int32_t place = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(now.size()); ++i) {
      // The first equal rule is taken, and a later one replaces it only at the selected index.
      // Equal rules at 0 and 2 with 2 selected give 2; at 0 and 3 with 2 selected they give 0.
      if (now[static_cast<size_t>(i)].fields == shown.fields && (place < 0 || i == selected)) place = i;
    }
    // When the rule is gone, the selection keeps its index, clipped to the new list: index 5 in a
    // list now of 3 gives 2, and an empty list gives -1.
    position_ =
        static_cast<int16_t>(place >= 0 ? place : std::min(selected, static_cast<int32_t>(now.size()) - 1));
    selected = place;
  }
  // This also returns true when the rule is gone; callers tell that case by `selected` being -1.
  RefreshKeepingFields();
  return true;
}

int32_t frmSetting::PlaceNow(int32_t at) {
  // The name is taken first because CatchUp may replace rules_. `at` must index rules_.
  const std::u16string name = rules_[static_cast<size_t>(at)].Name();
  int32_t place = at;
  // -1 here means CatchUp has already reported an unreadable file, so no second message is given.
  if (!CatchUp(place)) return -1;
  if (place < 0)
    ctx_.ui().dialogs().MsgBox(std::u16string(kMsgRuleNotFound) + name, ui::kMbExclamation, kMsgTitle);
  return place;
}

void frmSetting::FillFields(int32_t position) {
  // An out-of-range position, including -1 for no selection, leaves the fields as they are.
  if (position < 0 || position >= static_cast<int32_t>(rules_.size())) return;
  const ChemInputRule& r = rules_[static_cast<size_t>(position)];
  txtName_->SetText(r.Name());
  txtSrc_->SetText(r.srcStr());
  txtRes_->SetText(r.resStr());
  txtDes_->SetText(r.Desc());
  // A value that is no number leaves the box as the previous rule left it.
  const std::u16string flag(Trim(r.fields[2]));
  // Only digits are accepted, at most five of them after trimming, so stoi cannot overflow. " 1 "
  // sets 1, while "-1" or "123456" change nothing.
  if (!flag.empty() && flag.find_first_not_of(u"0123456789") == std::u16string::npos && flag.size() < 6)
    ResumeNext([&] { chkIgCase_->SetValue(std::stoi(ToUtf8(flag))); });
}

void frmSetting::lstRegu_Click() {
  // position_ follows the click so that the next RefreshSettings selects this row again.
  position_ = static_cast<int16_t>(lstRegu_->ListIndex());
  FillFields(lstRegu_->ListIndex());
}

std::u16string frmSetting::PatternProblem(std::u16string_view pattern, bool ignoreCase) const {
  // Without the regex service, every pattern is let through.
  if (!ctx_.regx) return {};
  try {
    // Only whether RegxTest throws matters here; the result for the empty subject is not used.
    ctx_.regx->RegxTest(u"", pattern, ignoreCase);
  } catch (const PlatformError& e) {
    return FromUtf8(e.what());
  }
  return {};
}

void frmSetting::btnAdd_Click() {
  clsXML* store = ctx_.xmlConfig.get();
  if (!store) return;
  // The pattern is checked before anything is read or written, so a bad pattern leaves the file
  // untouched.
  const std::u16string problem = PatternProblem(txtSrc_->Text(), chkIgCase_->Value() == 1);
  if (!problem.empty()) {
    ctx_.ui().dialogs().MsgBox(std::u16string(kMsgBadPattern) + u"\n" + problem, ui::kMbExclamation,
                               kMsgTitle);
    return;
  }
  int32_t selected = lstRegu_->ListIndex();
  // CatchUp runs first, so the ID check and the new rule's listed place come from the file as it
  // now is.
  if (!CatchUp(selected)) return;
  const std::u16string id = NewRuleID(*store, random_);
  // Each write goes on past a failure: without element 101 nothing was added and none lands.
  const bool saved = SavingConfig(ctx_, [&] {
    store->AddElem(config::kChemInputRules, u"Item", id, u"", 4);
    ResumeNext([&] { store->SetAttr(id, u"Name", txtName_->Text(), false); });
    ResumeNext([&] { store->SetAttr(id, u"IgnoreCase", Decimal(chkIgCase_->Value()), false); });
    ResumeNext([&] { store->SetAttr(id, u"srcStr", txtSrc_->Text(), false); });
    ResumeNext([&] { store->SetAttr(id, u"resStr", txtRes_->Text(), false); });
    ResumeNext([&] { store->SetAttr(id, u"Desc", txtDes_->Text(), true); });
  });
  // A rule that was not stored is not listed; the selection stays where it was.
  if (!saved) return RefreshKeepingFields();
  // After CatchUp, ListCount is the number of rules before the add. That is the index the new rule
  // gets when it lands at the end, and RefreshSettings then selects it.
  position_ = static_cast<int16_t>(lstRegu_->ListCount());
  RefreshSettings();
}

void frmSetting::btnEdit_Click() {
  const int32_t listed = lstRegu_->ListIndex();
  if (listed < 0 || listed >= static_cast<int32_t>(rules_.size()) || !ctx_.xmlConfig) return;
  const std::u16string problem = PatternProblem(txtSrc_->Text(), chkIgCase_->Value() == 1);
  if (!problem.empty()) {
    ctx_.ui().dialogs().MsgBox(std::u16string(kMsgBadPattern) + u"\n" + problem, ui::kMbExclamation,
                               kMsgTitle);
    return;
  }
  // PlaceNow may refresh the list while keeping the fields, so the values read below are still
  // what was typed.
  const int32_t at = PlaceNow(listed);
  if (at < 0) return;
  const std::u16string name = txtName_->Text(), flag = Decimal(chkIgCase_->Value()), src = txtSrc_->Text(),
                       res = txtRes_->Text(), desc = txtDes_->Text();
  const clsXML::AttrValue values[] = {
      {u"Name", name}, {u"IgnoreCase", flag}, {u"srcStr", src}, {u"resStr", res}, {u"Desc", desc}};
  const bool changed = ChangeRule(at, [&](const ChemInputRule& shown) {
    ctx_.xmlConfig->SetAttrBatchAt(config::kChemInputRules, at, shown, values);
  });
  // The selection stays on the edited rule whether or not the write went through.
  position_ = static_cast<int16_t>(at);
  if (!changed) return RefreshKeepingFields();
  RefreshSettings();
}

void frmSetting::btnDel_Click() {
  const int32_t listed = lstRegu_->ListIndex();
  if (listed < 0 || listed >= static_cast<int32_t>(rules_.size()) || !ctx_.xmlConfig) return;
  const int32_t at = PlaceNow(listed);
  if (at < 0) return;
  // On success the selection goes back to the first rule; on failure it stays where it was.
  if (ChangeRule(at, [&](const ChemInputRule& shown) {
        ctx_.xmlConfig->DelNodeAt(config::kChemInputRules, at, shown);
      }))
    position_ = 0;
  RefreshSettings();
}

bool frmSetting::ChangeRule(int32_t at, const std::function<void(const ChemInputRule&)>& change) {
  // The rule is copied before the save, so the change and the message use the rule as listed even
  // if rules_ is read again meanwhile.
  const ChemInputRule shown = rules_[static_cast<size_t>(at)];
  bool done = false;
  const bool saved = SavingConfig(ctx_, [&] { done = ResumeNext([&] { change(shown); }); });
  // The not-found message comes only when the save went through but the change did not.
  if (saved && !done)
    ctx_.ui().dialogs().MsgBox(std::u16string(kMsgRuleNotFound) + shown.Name(), ui::kMbExclamation,
                               kMsgTitle);
  return saved && done;
}

void frmSetting::MoveListItem(ui::ListBox& MyList, std::u16string_view sDirect) {
  const int32_t at = MyList.ListIndex();
  if (at < 0) return;
  const std::u16string text = MyList.List(at);
  int32_t target;
  if (sDirect == u"Down") {
    // Up from the first row, down from the last row, or any other direction word changes nothing.
    if (at == MyList.ListCount() - 1) return;
    target = at + 1;
  } else if (sDirect == u"Up") {
    if (at == 0) return;
    target = at - 1;
  } else {
    return;
  }
  // Removing the item and inserting it at the target swaps it with its neighbour. Row 2 moved up
  // is put back at 1, and the old row 1 becomes row 2.
  MyList.RemoveItem(at);
  MyList.AddItem(text, target);
  MyList.SetListIndex(target);
}

void frmSetting::btnUp_Click() {
  const int32_t listed = lstRegu_->ListIndex();
  if (listed <= 0 || listed >= static_cast<int32_t>(rules_.size()) || !ctx_.xmlConfig) return;
  // The list, shown again when the file changed, has the rule selected where it now stands.
  const int32_t at = PlaceNow(listed);
  // The rule may now be the first one, or it may be gone.
  if (at <= 0) return;
  // Only the list box moves here. If the change to the file fails, the list is read again from the
  // file.
  MoveListItem(*lstRegu_, u"Up");
  if (!ChangeRule(at, [&](const ChemInputRule& shown) {
        // Direction 1 is used here and 2 in btnDown_Click, matching the Up and Down list moves.
        ctx_.xmlConfig->MoveXMLNodeAt(config::kChemInputRules, at, shown, 1);
      })) {
    position_ = static_cast<int16_t>(at);
    return RefreshSettings();
  }
  // The list already shows the new order, so only rules_ is read again, and the fields follow the
  // moved row.
  ReadRules();
  FillFields(lstRegu_->ListIndex());
}

void frmSetting::btnDown_Click() {
  const int32_t listed = lstRegu_->ListIndex();
  if (listed < 0 || listed >= static_cast<int32_t>(rules_.size()) || !ctx_.xmlConfig) return;
  const int32_t at = PlaceNow(listed);
  if (at < 0) return;
  MoveListItem(*lstRegu_, u"Down");
  if (!ChangeRule(at, [&](const ChemInputRule& shown) {
        ctx_.xmlConfig->MoveXMLNodeAt(config::kChemInputRules, at, shown, 2);
      })) {
    position_ = static_cast<int16_t>(at);
    return RefreshSettings();
  }
  ReadRules();
  FillFields(lstRegu_->ListIndex());
}

void frmSetting::btnQuit_Click() { UnloadLater(ctx_, *form_); }

void frmSetting::ShowPath(std::u16string_view id, controls::ucText& box, bool overTyping) {
  // A path typed (or browsed) and not yet saved stays until 设置 or the window closes.
  if (!overTyping && box.Text() != ShownPath(box)) return;
  // Read, trimmed and resolved as the windows that open the file do.
  std::u16string address;
  if (ctx_.xmlConfig)
    ResumeNext([&] {
      if (auto v = ctx_.xmlConfig->GetNodeAttr(id, u"Address")) address = EquationStore::TrimAddress(*v);
    });
  bool exists = false;
  if (!EquationStore::IsDefaultAddress(address)) {
    const std::u16string path = EquationStore::ResolveAddress(address, ctx_.sAppPath);
    ResumeNext([&] { exists = ctx_.files().FileExists(path); });
  }
  // An address IsDefaultAddress accepts, or a file that is not there, shows kDefaultPath instead
  // of the stored text.
  box.SetText(exists ? address : std::u16string(kDefaultPath));
  // The shown text is remembered so that a later refresh can tell an untouched box from a typed
  // one.
  ShownPath(box) = box.Text();
}

void frmSetting::SavePath(std::u16string_view id, controls::ucText& box) {
  int32_t selected = lstRegu_->ListIndex();
  if (!ctx_.xmlConfig || !CatchUp(selected)) return;
  // A missing element stores nothing and says nothing; a failed save says so.
  const bool listCurrent = ctx_.xmlConfig->generation() == readGeneration_;
  bool set = false;
  if (!SavingConfig(ctx_, [&] {
        set = ResumeNext([&] { ctx_.xmlConfig->SetAttr(id, u"Address", box.Text(), true); });
      }))
    return ShowPath(id, box, true);
  // The rules listed are still the document's: only the address changed.
  if (listCurrent) readGeneration_ = ctx_.xmlConfig->generation();
  if (!set) return;
  ShownPath(box) = box.Text();
  ctx_.ui().dialogs().MsgBox(kMsgSaved, ui::kMbInformation, kMsgTitle);
}

void frmSetting::Browse(controls::ucText& box, std::u16string_view filterName, std::u16string_view ext) {
  const std::u16string path = ShowFileDialog(ctx_.sys().fileDialogs(), ctx_.ui().dialogs(), u"OPEN",
                                             u"选择打开文件", u"", form_->hWnd(), filterName, ext);
  // An empty result leaves the box as it was. Nothing is stored until the matching save button is
  // clicked.
  if (!path.empty()) box.SetText(path);
}

void frmSetting::btnView_Click() { Browse(*txtDBQues_, u"MDB数据库", u"mdb"); }
// The equation library is the SQLite file the search and entry windows open (vleq.db).
void frmSetting::ucXPBtn1_Click() { Browse(*txtDBFCS_, u"方程式库", u"db"); }
void frmSetting::btnSetting1_Click() { SavePath(config::kQuestionDb, *txtDBQues_); }
void frmSetting::btnSetting2_Click() { SavePath(config::kEquationDb, *txtDBFCS_); }

}  // namespace tarnwick
