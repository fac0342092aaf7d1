#pragma once
// The structure editor's dialogs as the rest of the add-in reaches them: through the context's
// window links (the ribbon's and the bar's draw commands, the double-click on a marked picture).
// It owns what every canvas of this add-in shares: the graphics start and the drawing settings.
#include <memory>
#include <string_view>

#include "core/AddinContext.h"
#include "drawing/editor/GdipShare.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/editor/frmChemDrawer.h"
#include "drawing/editor/frmDrawSymbol.h"
#include "drawing/editor/frmProc.h"

namespace tarnwick::drawing {

class EditorWindows {
 public:
  explicit EditorWindows(AddinContext& ctx, mGdip::StartupFn startup = {});
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;

  // The link to frmChemDrawer, frmProc or frmDrawSymbol by form name; null for any other name.
  DrawingDialog* Dialog(std::u16string_view formName);
  // The loaded organic-structure dialog, or null.
  frmChemDrawer* ChemDrawer() const;
  // The loaded process-flow dialog, or null.
  frmProc* Proc() const;
  // The loaded chemistry-figure dialog, or null.
  frmDrawSymbol* DrawSymbol() const;
  EditorEnv Env();
  GdipShare& gdip() { return gdip_; }

 private:
  class ChemDrawerLink final : public DrawingDialog {
   public:
    explicit ChemDrawerLink(EditorWindows& owner) : owner_(owner) {}
    void Show() override;
    void CreateObjByString(std::u16string_view sStr) override;

   private:
    EditorWindows& owner_;
  };

  class ProcLink final : public DrawingDialog {
   public:
    explicit ProcLink(EditorWindows& owner) : owner_(owner) {}
    void Show() override;
    void CreateObjByString(std::u16string_view sStr) override;

   private:
    EditorWindows& owner_;
  };

  // The chemistry-figure dialog: Show opens it in the last mode a draw command set; a drawing
  // whose marker records its mode reopens it in that mode.
  class DrawSymbolLink final : public DrawingDialog {
   public:
    explicit DrawSymbolLink(EditorWindows& owner) : owner_(owner) {}
    void Show() override;
    void ShowMode(int32_t mode) override;
    void CreateObjByString(std::u16string_view sStr) override;

   private:
    EditorWindows& owner_;
  };
  // A damaged picture's data: the canvas keeps what it had and the user is told.
  void LoadInto(chemDraw& canvas, std::u16string_view sStr);

  AddinContext& ctx_;
  GdipShare gdip_;
  std::shared_ptr<DrawEnv> drawEnv_ = std::make_shared<DrawEnv>();
  std::shared_ptr<frmChemDrawer> chemDrawer_;
  ChemDrawerLink chemDrawerLink_{*this};
  std::shared_ptr<frmProc> proc_;
  ProcLink procLink_{*this};
  std::shared_ptr<frmDrawSymbol> drawSymbol_;
  // frmFlag: kept between openings, 0 until a draw command sets it.
  int32_t symbolMode_ = 0;
  DrawSymbolLink drawSymbolLink_{*this};
};

// Fills the context's link to the editor's dialogs.
void InstallEditorWindows(AddinContext& ctx);

}  // namespace tarnwick::drawing
