/*
 * Holds a simulated command-bar tree as plain state structs shared through shared_ptr, with thin
 * wrapper classes that implement the platform interfaces on top of them. A bar owns a shared list
 * of controls. Each control owns its own shared list of child controls and keeps a weak link back
 * to the list it sits in, so popups nest to any depth. Wrappers hold only the shared_ptr, so any
 * number of wrappers for one bar or control read and write the same state, and that state lives as
 * long as any wrapper holds it.
 */
#pragma once
// Office command bars of the simulated Word: built-in bars ("Standard", "Formatting",
// "Full Screen") and bars the add-in adds, with buttons and popups.
#include <map>
#include <memory>
#include <vector>

#include "platform/word/Word.h"

namespace tarnwick::sim::word {

namespace pw = platform::word;
class SimWordApp;

// Everything one control carries. The button-only fields (style, state, picture, mask, handlers)
// sit beside the common ones, so one struct serves every control type.
struct ControlState {
  int32_t type = pw::msoControlButton;
  std::u16string caption;
  std::u16string tag;
  bool visible = true;
  bool beginGroup = false;
  int32_t style = pw::msoButtonAutomatic;
  int32_t state = pw::msoButtonUp;
  pw::ButtonPicturePtr picture;
  pw::ButtonPicturePtr mask;
  // Click handlers keyed by cookie. A std::map keeps them in cookie order, and erasing a cookie
  // that is not there does nothing.
  std::map<pw::EventCookie, pw::CommandBarControl::ClickHandler> handlers;
  pw::EventCookie nextCookie = 1;
  // Each control gets its own empty child list at construction, held by shared_ptr so every
  // SimCommandBarControls view made over it sees the same vector.
  std::shared_ptr<std::vector<std::shared_ptr<ControlState>>> controls =
      std::make_shared<std::vector<std::shared_ptr<ControlState>>>();
  // Weak, not shared: the owning list already holds this control by shared_ptr, and a strong link
  // back would form a cycle that is never freed.
  std::weak_ptr<std::vector<std::shared_ptr<ControlState>>> owner;
  // The state stays alive while any wrapper holds it, so this flag is what marks it as deleted.
  bool deleted = false;
};

// Bar state, shared the same way. A new bar starts hidden and at the top position.
struct CommandBarState {
  std::u16string name;
  bool visible = false;
  int32_t position = pw::msoBarTop;
  int32_t top = 0;
  bool temporary = false;
  bool builtIn = false;
  std::shared_ptr<std::vector<std::shared_ptr<ControlState>>> controls =
      std::make_shared<std::vector<std::shared_ptr<ControlState>>>();
  bool deleted = false;
};

class SimCommandBarControl final : public pw::CommandBarControl {
 public:
  // The wrapper stores nothing but the pointer. The button-only fields go through Button() and the
  // rest through S().
  explicit SimCommandBarControl(std::shared_ptr<ControlState> state) : s_(std::move(state)) {}
  int32_t Type() const override { return S().type; }
  std::u16string Caption() const { return S().caption; }
  void SetCaption(std::u16string_view caption) override { S().caption = caption; }
  std::u16string Tag() const override { return S().tag; }
  void SetTag(std::u16string_view tag) override { S().tag = tag; }
  bool Visible() const { return S().visible; }
  void SetVisible(bool visible) override { S().visible = visible; }
  bool BeginGroup() const { return S().beginGroup; }
  void SetBeginGroup(bool begin) override { S().beginGroup = begin; }
  int32_t Style() const { return Button().style; }
  void SetStyle(int32_t style) override;
  int32_t State() const { return Button().state; }
  void SetState(int32_t state) override { Button().state = state; }
  pw::ButtonPicturePtr Picture() const { return Button().picture; }
  void SetPicture(pw::ButtonPicturePtr picture) override { Button().picture = std::move(picture); }
  pw::ButtonPicturePtr Mask() const { return Button().mask; }
  void SetMask(pw::ButtonPicturePtr mask) override { Button().mask = std::move(mask); }
  pw::EventCookie AddClickHandler(ClickHandler handler) override;
  void RemoveClickHandler(pw::EventCookie cookie) override { Button().handlers.erase(cookie); }
  void Execute() override;
  pw::CommandBarControlsPtr Controls() override;

 private:
  std::shared_ptr<ControlState> s_;
  ControlState& S() const;
  ControlState& Button() const;
};

class SimCommandBarControls final : public pw::CommandBarControls {
 public:
  explicit SimCommandBarControls(std::shared_ptr<std::vector<std::shared_ptr<ControlState>>> list)
      : list_(std::move(list)) {}
  // Count is the live size of the shared list, so controls added through another view show up at
  // once.
  int32_t Count() const override { return static_cast<int32_t>(list_->size()); }
  pw::CommandBarControlPtr Item(int32_t index) override;
  pw::CommandBarControlPtr Add(int32_t type, int32_t id, std::u16string_view parameter, int32_t before,
                               bool temporary) override;

 private:
  std::shared_ptr<std::vector<std::shared_ptr<ControlState>>> list_;
};

class SimCommandBar final : public pw::CommandBar {
 public:
  SimCommandBar(SimWordApp& app, std::shared_ptr<CommandBarState> state) : app_(app), s_(std::move(state)) {}
  std::u16string Name() const override { return S().name; }
  bool Visible() const override { return S().visible; }
  void SetVisible(bool visible) override { S().visible = visible; }
  int32_t Position() const { return S().position; }
  void SetPosition(int32_t position) override { S().position = position; }
  int32_t Top() const { return S().top; }
  void SetTop(int32_t top) override { S().top = top; }
  // Returns a fresh view object on each call, over the bar's one shared list.
  pw::CommandBarControlsPtr Controls() override {
    return std::make_shared<SimCommandBarControls>(S().controls);
  }
  void Delete() override;

 private:
  // Kept by reference, so the app must outlive the bar wrapper.
  SimWordApp& app_;
  std::shared_ptr<CommandBarState> s_;
  CommandBarState& S() const;
};

class SimCommandBars final : public pw::CommandBars {
 public:
  // Holds only the app reference and no bar list of its own.
  explicit SimCommandBars(SimWordApp& app) : app_(app) {}
  int32_t Count() const override;
  pw::CommandBarPtr Item(int32_t index) override;
  pw::CommandBarPtr Item(std::u16string_view name) override;
  pw::CommandBarPtr Add(std::u16string_view name, int32_t position, bool menuBar, bool temporary) override;

 private:
  SimWordApp& app_;
};

}  // namespace tarnwick::sim::word
