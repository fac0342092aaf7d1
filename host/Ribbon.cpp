/*
 * Builds the ribbon's custom UI text once from the command table. BuildXml writes the root with
 * its onLoad callback, one tab, and the groups of kGroups in their listed order. Each group holds
 * the commands whose ribbon group matches, in the order Commands() yields them. RibbonXml keeps
 * the result in a function-local static. Attr escapes every attribute value.
 */
#include "host/Ribbon.h"

#include <utility>

#include "commands/CommandTable.h"

namespace tarnwick {

namespace {

// The tab's groups in order: id and label.
constexpr std::pair<RibbonGroup, std::pair<std::u16string_view, std::u16string_view>> kGroups[] = {
    {RibbonGroup::kEQ, {u"grpEQ", u"化学输入"}},
    {RibbonGroup::kN, {u"grpN", u"常用功能"}},
    {RibbonGroup::kDraw, {u"grpDraw", u"化学绘图"}},
    {RibbonGroup::kPlay, {u"grpPlay", u"辅助"}},
    {RibbonGroup::kSymbol, {u"grpSymbol", u"常用符号"}},
    {RibbonGroup::kSetting, {u"grpSetting", u"Ostrel帮助"}},
};

// Returns a leading space plus name="value", so results can simply be appended. Only &, < and "
// are escaped, which is enough inside double quotes. For example, label a"b gives `
// label="a&quot;b"`.
std::u16string Attr(std::u16string_view name, std::u16string_view value) {
  std::u16string out = u" ";
  out += name;
  out += u"=\"";
  for (char16_t c : value) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'"':
        out += u"&quot;";
        break;
      default:
        out += c;
    }
  }
  out += u'"';
  return out;
}

}  // namespace

std::u16string RibbonControlXml(std::u16string_view id, const RibbonPlace& c) {
  std::u16string x = c.toggle ? u"<toggleButton" : u"<button";
  x += Attr(u"id", id) + Attr(u"label", c.label);
  if (c.large) x += Attr(u"size", u"large");
  if (c.imageOnly) x += Attr(u"showLabel", u"false");
  if (!c.screentip.empty()) x += Attr(u"screentip", c.screentip);
  // The tag is written even when empty, unlike screentip.
  x += Attr(u"tag", c.tag);
  if (c.getImage) x += Attr(u"getImage", u"getImage");
  if (c.toggle) {
    x += Attr(u"onAction", u"getFuncForBtn") + Attr(u"getPressed", u"getPressed");
  } else {
    x += Attr(u"onAction", u"getFunc");
  }
  return x + u"/>";
}

namespace {

std::u16string BuildXml() {
  std::u16string x = u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\"";
  x += Attr(u"onLoad", u"rxIRibbonUI_onLoad") + u">";
  x += u"<ribbon" + Attr(u"startFromScratch", u"false") + u"><tabs>";
  x += u"<tab" + Attr(u"id", u"VLMR") + Attr(u"label", u"Velmora") + u">";
  for (const auto& [group, idAndLabel] : kGroups) {
    x += u"<group" + Attr(u"id", idAndLabel.first) + Attr(u"label", idAndLabel.second) + u">";
    // A command whose group is not in kGroups lands in no group and never appears on the tab.
    for (const auto& c : Commands()) {
      if (c.ribbon.group == group) x += RibbonControlXml(c.name, c.ribbon);
    }
    x += u"</group>";
  }
  x += u"</tab></tabs></ribbon></customUI>";
  return x;
}

}  // namespace

const std::u16string& RibbonXml() {
  // Built on the first call only; later changes to what Commands() returns would not show.
  static const std::u16string xml = BuildXml();
  return xml;
}

}  // namespace tarnwick
