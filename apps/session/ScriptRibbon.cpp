/*
 * Stands in for the ribbon over the add-in's custom UI XML. Load keeps each button and
 * toggleButton with its callback names and raises onLoad with this object. It then asks every
 * toggle for its pressed state. Click flips a toggle and calls its onAction. Invalidate and
 * InvalidateControl, which the add-in reaches through the object it got at onLoad, ask getPressed
 * again. ClickBarButton serves the command-bar path instead.
 */
#include "apps/session/ScriptRibbon.h"

#include <pugixml.hpp>

#include "apps/session/ScriptWords.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace office = platform::office;
namespace pw = platform::word;

ScriptRibbon::ScriptRibbon(office::AddinObject& addin) : addin_(addin) {}
ScriptRibbon::~ScriptRibbon() = default;

bool ScriptRibbon::Load(const std::u16string& xml) {
  pugi::xml_document doc;
  const std::string text = ToUtf8(xml);
  if (!doc.load_buffer(text.data(), text.size())) return false;
  // Every element with an id is visited, but only the two button kinds are kept. A missing
  // attribute reads as an empty string.
  for (const auto& node : doc.select_nodes("//*[@id]")) {
    const pugi::xml_node n = node.node();
    const std::string kind = n.name();
    if (kind != "button" && kind != "toggleButton") continue;
    // Each Control is held by unique_ptr, so its address stays fixed while the add-in holds it as
    // an IRibbonControl.
    auto c = std::make_unique<Control>();
    c->id = FromUtf8(n.attribute("id").value());
    c->tag = FromUtf8(n.attribute("tag").value());
    c->onAction = FromUtf8(n.attribute("onAction").value());
    c->getPressed = FromUtf8(n.attribute("getPressed").value());
    c->toggle = kind == "toggleButton";
    controls_.push_back(std::move(c));
  }
  const std::u16string onLoad = FromUtf8(doc.document_element().attribute("onLoad").value());
  // The add-in receives this object as its IRibbonUI, so it can later call Invalidate; a failing
  // onLoad is swallowed.
  if (!onLoad.empty()) ResumeNext([&] { addin_.Invoke(onLoad, {static_cast<office::IRibbonUI*>(this)}); });
  // This runs after onLoad, so toggles read state the add-in set up there.
  for (auto& c : controls_) Refresh(*c);
  return true;
}

// A linear search by exact id returns the first match, or null.
ScriptRibbon::Control* ScriptRibbon::Find(std::u16string_view id) const {
  for (const auto& c : controls_) {
    if (c->id == id) return c.get();
  }
  return nullptr;
}

void ScriptRibbon::Click(Control& c) {
  // A control without onAction does nothing, and a toggle without one is not flipped either.
  if (c.onAction.empty()) return;
  // The toggle flips before the callback, so the callback receives the new state.
  if (c.toggle) c.pressed = !c.pressed;
  // Word swallows a callback's failure.
  ResumeNext([&] {
    if (c.toggle) {
      addin_.Invoke(c.onAction, {static_cast<office::IRibbonControl*>(&c), c.pressed});
    } else {
      addin_.Invoke(c.onAction, {static_cast<office::IRibbonControl*>(&c)});
    }
  });
}

void ScriptRibbon::Invalidate() {
  for (auto& c : controls_) Refresh(*c);
}
void ScriptRibbon::InvalidateControl(std::u16string_view controlId) {
  if (Control* c = Find(controlId)) Refresh(*c);
}

void ScriptRibbon::Refresh(Control& c) {
  // Without getPressed, `pressed` keeps whatever clicks made it. A result that is not a bool, or a
  // failing call, leaves it unchanged too.
  if (c.getPressed.empty()) return;
  ResumeNext([&] {
    const office::Variant v = addin_.Invoke(c.getPressed, {static_cast<office::IRibbonControl*>(&c)});
    if (const bool* b = std::get_if<bool>(&v)) c.pressed = *b;
  });
}

void ClickBarButton(pw::Application& word, std::u16string_view tag) {
  pw::CommandBarPtr bar;
  if (!ResumeNext([&] { bar = word.CommandBars()->Item(u"Velmora主菜单"); }))
    throw ScriptError("the add-in's bar is missing");
  // A stack of control collections walks the bar: each popup's controls are pushed and searched
  // after the current collection.
  std::vector<pw::CommandBarControlsPtr> pending{bar->Controls()};
  while (!pending.empty()) {
    const auto controls = pending.back();
    pending.pop_back();
    // Collections are one-based. The first non-popup control whose tag matches is executed, and
    // the search stops.
    for (int32_t i = 1; i <= controls->Count(); ++i) {
      const auto c = controls->Item(i);
      if (c->Type() == pw::msoControlPopup) {
        pending.push_back(c->Controls());
      } else if (c->Tag() == tag) {
        c->Execute();
        return;
      }
    }
  }
  throw ScriptError("no bar button with tag " + ToUtf8(tag));
}

}  // namespace tarnwick::sim
