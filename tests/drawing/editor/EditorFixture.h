#pragma once
// A simulated machine with Word and a document, an add-in context wired as the connection does,
// and the editor's dialogs; tests drive the canvas of the organic-structure dialog with the
// pointer, as a teacher does, at pixels of the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "platform/forms/EventGenerator.h"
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
  forms::EventGenerator On(drawing::chemDraw& draw) { return forms::EventGenerator(ui, draw.picDest()); }
  forms::EventGenerator Pointer() { return On(Canvas()); }
  void Click(int32_t x, int32_t y, int16_t button = pui::kLeftButton, int16_t shift = 0) {
    Pointer().Click(x, y, button, shift);
  }
  void Move(int32_t x, int32_t y, int16_t shift = 0) { Pointer().MoveTo(x, y, shift); }
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Pointer().Drag(x1, y1, x2, y2); }
  // Arms a tool and draws it from one point to another (click, move, click), then pauses, so a
  // press at the end point next is a press of its own.
  void Draw(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t shift = 0) {
    Canvas().ArmTool(shape);
    Click(x1, y1, pui::kLeftButton, shift);
    Move(x2, y2, shift);
    Click(x2, y2, pui::kLeftButton, shift);
    Pointer().Pause();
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
