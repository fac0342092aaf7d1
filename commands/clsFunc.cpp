#include "commands/clsFunc.h"

#include "base/text.h"

namespace tarnwick {

const std::array<clsFunc::Entry, 35>& clsFunc::Table() {
  // In the class's slot order; a command whose window or logic is not built yet has no method
  // and its name reaches nothing, as an unknown name does.
  static const std::array<Entry, 35> table{{
      {u"AutoScript", nullptr},
      {u"ChemInputMode", nullptr},
      {u"SearchEqNow", nullptr},
      {u"clearFormat", nullptr},
      {u"delShiftEnter", nullptr},
      {u"delBlankLine", nullptr},
      {u"emSymbol", nullptr},
      {u"set2Sub2", nullptr},
      {u"set2Sup2", nullptr},
      {u"shp2Pic", nullptr},
      {u"drawOrg", nullptr},
      {u"drawDiagram", nullptr},
      {u"picHome", nullptr},
      {u"drawAtomic", nullptr},
      {u"drawCondition", nullptr},
      {u"drawElec", nullptr},
      {u"drawIso", nullptr},
      {u"drawValence", nullptr},
      {u"drawLine", nullptr},
      {u"addQues", &clsFunc::addQues},
      {u"searchQues", &clsFunc::searchQues},
      {u"hxSymbol", nullptr},
      {u"szSymbol", nullptr},
      {u"dwSymbol", nullptr},
      {u"lmSymbol", nullptr},
      {u"jtSymbol", nullptr},
      {u"sxSymbol", nullptr},
      {u"ysSymbol", nullptr},
      {u"setting", nullptr},
      {u"update", nullptr},
      {u"showHelp", nullptr},
      {u"playPlay", nullptr},
      {u"showZJ", nullptr},
      {u"playWCTK", nullptr},
      {u"unInstall", nullptr},
  }};
  return table;
}

bool clsFunc::Has(std::u16string_view name) {
  for (const auto& e : Table()) {
    if (e.method && EqualsNoCase(e.name, name)) return true;
  }
  return false;
}

bool clsFunc::Run(AddinContext& ctx, std::u16string_view name) {
  for (const auto& e : Table()) {
    if (!e.method || !EqualsNoCase(e.name, name)) continue;
    clsFunc command(ctx);
    (command.*e.method)();
    return true;
  }
  return false;
}

// Kept for the question window of an earlier product; no control reaches them.
void clsFunc::addQues() {}
void clsFunc::searchQues() {}

}  // namespace tarnwick
