#pragma once
// A simulated machine with Word and a document, an add-in context wired as the connection does,
// and the editor's dialogs; tests drive the canvas of the organic-structure dialog through its
// pointer handlers, in canvas pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "platform/sim/SimMachine.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

namespace pui = platform::ui;

struct MachineFolder {
  TempFolder folder;
};

class EditorMachine : public MachineFolder, public sim::SimMachine {
 public:
  explicit EditorMachine(drawing::mGdip::StartupFn startup = {})
      : sim::SimMachine(folder.path()), ctx(machine), editor(ctx, std::move(startup)) {
    files.CreateFolder(u"C:\\Tarnwick");
    ctx.wdApp = &word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    ctx.regx = std::make_unique<clsRegx>(regex);
    word.Documents()->Add();
  }

  drawing::frmChemDrawer& Open() {
    editor.Dialog(u"frmChemDrawer")->Show();
    return *editor.ChemDrawer();
  }
  drawing::chemDraw& Canvas() { return editor.ChemDrawer()->myDraw(); }

  // The pointer on the canvas: a press and its release at one point, a move, a drag.
  void Click(float x, float y, int16_t button = pui::kLeftButton, int16_t shift = 0) {
    Canvas().picDest_MouseMove(0, shift, x, y);
    Canvas().picDest_MouseDown(button, shift, x, y);
    Canvas().picDest_MouseUp(button, shift, x, y);
  }
  void Move(float x, float y, int16_t shift = 0) { Canvas().picDest_MouseMove(0, shift, x, y); }
  void Drag(float x1, float y1, float x2, float y2) {
    Canvas().picDest_MouseDown(pui::kLeftButton, 0, x1, y1);
    Canvas().picDest_MouseMove(pui::kLeftButton, 0, (x1 + x2) / 2, (y1 + y2) / 2);
    Canvas().picDest_MouseMove(pui::kLeftButton, 0, x2, y2);
    Canvas().picDest_MouseUp(pui::kLeftButton, 0, x2, y2);
  }
  // Arms a tool and draws it from one point to another (click, move, click).
  void Draw(int32_t shape, float x1, float y1, float x2, float y2, int16_t shift = 0) {
    Canvas().ChangeMsMode(4);
    Canvas().drawShp = shape;
    Click(x1, y1, pui::kLeftButton, shift);
    Move(x2, y2, shift);
    Click(x2, y2, pui::kLeftButton, shift);
  }
  std::string Data() { return ToUtf8(Canvas().GetDataString()); }
  // The data string with label names as T1, T2... in order of appearance, which stays the same
  // when undo rebuilds the drawing under new names.
  std::string Drawing() {
    std::string data = Data(), out;
    std::vector<std::string> names;
    const std::regex name("Text [0-9]+");
    auto at = data.cbegin();
    for (std::sregex_iterator it(data.begin(), data.end(), name), end; it != end; ++it) {
      out.append(at, data.cbegin() + it->position());
      const auto known = std::find(names.begin(), names.end(), it->str());
      if (known == names.end()) names.push_back(it->str());
      out += "T" + std::to_string(std::find(names.begin(), names.end(), it->str()) - names.begin() + 1);
      at = data.cbegin() + it->position() + it->length();
    }
    return out.append(at, data.cend());
  }
  std::string LastMessage() { return ui.MsgBoxes().empty() ? "" : ToUtf8(ui.MsgBoxes().back().prompt); }

  AddinContext ctx;
  drawing::EditorWindows editor;
};

}  // namespace tarnwick::testing
