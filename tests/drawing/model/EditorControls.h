#pragma once
// What the editor gives its drawings, on the simulated platform: the drawing settings whose
// canvas labels measure through, the hidden picture box picMs that arcs measure on, and the
// rich-text box rBase that makes a label's rich text from formula text.
#include <string>
#include <string_view>
#include <vector>

#include "drawing/editor/LabelText.h"
#include "drawing/model/DrawEnv.h"
#include "drawing/model/ShapeDict.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWidgets.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "services/clsRegx.h"

namespace tarnwick::testing {

struct EditorControls {
  sim::SimCanvas canvas;
  sim::SimCodePage codePage;
  std::shared_ptr<drawing::DrawEnv> drawEnv = [this] {
    auto env = std::make_shared<drawing::DrawEnv>();
    env->canvas = &canvas;
    env->codePage = &codePage;
    return env;
  }();
  sim::SimWindowSystem ws{&canvas};
  platform::Pcre2RegexEngine engine;
  clsRegx regx{engine};
  platform::ui::Form& form = ws.GetForm(u"frmDraw");
  platform::ui::RichTextBox* rBase = nullptr;
  platform::ui::PictureBox* picMsBox = nullptr;
  platform::Surface* picMs = nullptr;

  EditorControls() {
    form.LoadForm();
    rBase = &form.AddRichTextBox(u"rBase");
    rBase->SetVisible(false);
    picMsBox = &form.AddPictureBox(u"picMs");
    picMsBox->Move(0, 0, 1500, 1500);
    picMsBox->SetAutoRedraw(true);
    picMsBox->SetVisible(false);
    picMs = &picMsBox->surface();
  }

  std::shared_ptr<drawing::ShapeDict> NewDict() { return std::make_shared<drawing::ShapeDict>(drawEnv); }

  // A label's rich text as the editor makes it.
  std::string Formula(std::u16string_view text, std::u16string_view sub = u"-1",
                      std::u16string_view sup = u"0", float size = 10.5f) {
    return drawing::FormulaToRTF(*rBase, regx, text, sub, sup, size);
  }
  // Rich text whose characters carry the given offsets (twips), the rest on the baseline.
  std::string Rtf(std::u16string_view text, const std::vector<int32_t>& offsets = {}) {
    rBase->SetText(text);
    for (size_t i = 0; i < offsets.size(); ++i) {
      if (offsets[i] == 0) continue;
      rBase->SetSelStart(static_cast<int32_t>(i));
      rBase->SetSelLength(1);
      rBase->SetSelCharOffset(offsets[i]);
    }
    return rBase->TextRTF();
  }
  // The offsets of the characters of a rich text, read back through the box.
  std::vector<int32_t> Offsets(const std::string& rtf) {
    rBase->SetTextRTF(rtf);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < static_cast<int32_t>(rBase->Text().size()); ++i) {
      rBase->SetSelStart(i);
      rBase->SetSelLength(1);
      out.push_back(rBase->SelCharOffset().value_or(0));
    }
    return out;
  }
  double SizeAt(const std::string& rtf, int32_t i) {
    rBase->SetTextRTF(rtf);
    rBase->SetSelStart(i);
    rBase->SetSelLength(1);
    return rBase->SelFontSize().value_or(0);
  }
};

}  // namespace tarnwick::testing
