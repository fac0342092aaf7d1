#pragma once
// The command class: every command of the add-in is a public method, named like the ribbon
// control's id and the Word 2003 button's tag that run it (the command descriptors tie the two).
// The host makes a fresh object for each press and calls the method by name; the object keeps
// nothing between presses.
#include <string_view>

#include "core/AddinContext.h"

namespace tarnwick {

class clsFunc {
 public:
  explicit clsFunc(AddinContext& ctx) : ctx_(ctx) {}

  // Runs the command of that name (compared without regard to case) on a fresh object. Returns
  // false, having done nothing, when no command answers to the name. A PlatformError from the
  // command propagates to the caller.
  static bool Run(AddinContext& ctx, std::u16string_view name);
  // Whether a command answers to the name.
  static bool Has(std::u16string_view name);
  // Gives every command's action in `ctx.actions` its command, run on a fresh object.
  static void BindActions(AddinContext& ctx);

  void AutoScript();
  void ChemInputMode();
  void SearchEqNow();
  void clearFormat();
  void delShiftEnter();
  void delBlankLine();
  void emSymbol();
  void set2Sub2();
  void set2Sup2();
  void shp2Pic();
  void drawOrg();
  void drawDiagram();
  // The chemistry-figure dialog in one of its modes.
  void drawAtomic();
  void drawElec();
  void drawCondition();
  void drawValence();
  void drawIso();
  void addQues();
  void searchQues();
  void playWCTK();
  void playPlay();
  void drawLine();
  void showZJ();
  void picHome();
  void showHelp();
  void unInstall();
  void setting();
  void hxSymbol();
  void szSymbol();
  void dwSymbol();
  void lmSymbol();
  void jtSymbol();
  void sxSymbol();
  void ysSymbol();
  void update();

 private:
  AddinContext& ctx_;
};

}  // namespace tarnwick
