#include "host/Ribbon.h"

#include <utility>

namespace tarnwick {

namespace {

constexpr std::pair<std::u16string_view, std::u16string_view> kGroups[] = {
    {u"grpEQ", u"化学输入"}, {u"grpN", u"常用功能"},      {u"grpDraw", u"化学绘图"},
    {u"grpPlay", u"辅助"},   {u"grpSymbol", u"常用符号"}, {u"grpSetting", u"Ostrel帮助"},
};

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

std::u16string BuildXml() {
  std::u16string x = u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\"";
  x += Attr(u"onLoad", u"rxIRibbonUI_onLoad") + u">";
  x += u"<ribbon" + Attr(u"startFromScratch", u"false") + u"><tabs>";
  x += u"<tab" + Attr(u"id", u"VLMR") + Attr(u"label", u"Velmora") + u">";
  const auto& controls = RibbonControls();
  for (const auto& [group, label] : kGroups) {
    x += u"<group" + Attr(u"id", group) + Attr(u"label", label) + u">";
    for (size_t i = 0; i < controls.size(); ++i) {
      const auto& c = controls[i];
      if (c.group != group) continue;
      const bool toggle = i < 2;
      x += toggle ? u"<toggleButton" : u"<button";
      x += Attr(u"id", c.id) + Attr(u"label", c.label);
      if (c.large) x += Attr(u"size", u"large");
      if (c.imageOnly) x += Attr(u"showLabel", u"false");
      if (!c.screentip.empty()) x += Attr(u"screentip", c.screentip);
      x += Attr(u"tag", c.tag);
      if (c.getImage) x += Attr(u"getImage", u"getImage");
      if (toggle) {
        x += Attr(u"onAction", u"getFuncForBtn") + Attr(u"getPressed", u"getPressed");
      } else {
        x += Attr(u"onAction", u"getFunc");
      }
      x += u"/>";
    }
    x += u"</group>";
  }
  x += u"</tab></tabs></ribbon></customUI>";
  return x;
}

}  // namespace

const std::vector<RibbonControlSpec>& RibbonControls() {
  static const std::vector<RibbonControlSpec> controls{
      {u"grpEQ", u"ChemInputMode", u"化学输入(F2)", true, false,
       u"智能识别元素符号、上下标、添加括号等；快捷键：F2", u"2000", true},
      {u"grpEQ", u"SearchEqNow", u"即时搜(F3)", true, false, u"类似于输入法，根据录入检索方程式；快捷键：F3",
       u"2001", true},
      {u"grpEQ", u"AutoScript", u"生成上下标", true, false, u"一键设置文档上下标格式", u"2002", true},
      {u"grpN", u"clearFormat", u"清除格式", false, true, u"清除选定内容格式", u"2003", true},
      {u"grpN", u"delShiftEnter", u"删除软回车", false, true, u"", u"2004", true},
      {u"grpN", u"delBlankLine", u"删除空行", false, true, u"", u"2005", true},
      {u"grpN", u"emSymbol", u"着重符", false, true, u"", u"2006", true},
      {u"grpN", u"set2Sub2", u"设置下标", false, true, u"", u"2007", true},
      {u"grpN", u"set2Sup2", u"设置上标", false, true, u"", u"2008", true},
      {u"grpN", u"shp2Pic", u"转成图片", true, false, u"", u"2009", true},
      {u"grpDraw", u"drawOrg", u"有机结构", true, false, u"绘制有机结构", u"2010", true},
      {u"grpDraw", u"drawDiagram", u"工艺流程", true, false, u"绘制工艺流程图", u"2011", true},
      {u"grpDraw", u"picHome", u"化学图库", true, false, u"装置组装", u"2012", true},
      {u"grpDraw", u"drawAtomic", u"原子结构示意图", false, true, u"", u"2013", true},
      {u"grpDraw", u"drawCondition", u"反应条件", false, true, u"", u"2014", true},
      {u"grpDraw", u"drawElec", u"电子式", false, true, u"", u"2015", true},
      {u"grpDraw", u"drawIso", u"同位素", false, true, u"", u"2016", true},
      {u"grpDraw", u"drawValence", u"化合价", false, true, u"", u"2017", true},
      {u"grpDraw", u"drawLine", u"画线桥", false, true, u"", u"2018", true},
      {u"grpPlay", u"playWCTK", u"挖词填空(F6)", true, false, u"挖词填空", u"2100", true},
      {u"grpPlay", u"playPlay", u"播放(F5)", true, false,
       u"将Word变成PPT一样播放（使用之前，需要设置挖词填空）", u"2101", true},
      {u"grpPlay", u"showZJ", u"组卷辅助", true, false, u"组卷辅助", u"2102", true},
      {u"grpSymbol", u"hxSymbol", u"化学符号", true, false, u"", u"2021", true},
      {u"grpSymbol", u"szSymbol", u"①", false, false, u"输入带圈数字", u"105", false},
      {u"grpSymbol", u"dwSymbol", u"℃", false, false, u"输入单位字符", u"105", false},
      {u"grpSymbol", u"lmSymbol", u"IV", false, false, u"输入罗马字符", u"104", false},
      {u"grpSymbol", u"jtSymbol", u"↗", false, false, u"输入箭头", u"104", false},
      {u"grpSymbol", u"sxSymbol", u"∞", false, false, u"输入数学字符", u"104", false},
      {u"grpSymbol", u"ysSymbol", u"％", false, false, u"输入运算符", u"104", false},
      {u"grpSetting", u"setting", u"设置", false, false, u"", u"2022", true},
      {u"grpSetting", u"update", u"升级", false, false, u"", u"2023", true},
      {u"grpSetting", u"unInstall", u"卸载", false, false, u"", u"2027", true},
      {u"grpSetting", u"showHelp", u"使用帮助", true, false, u"查看软件帮助", u"2026", true},
  };
  return controls;
}

const std::u16string& RibbonXml() {
  static const std::u16string xml = BuildXml();
  return xml;
}

}  // namespace tarnwick
