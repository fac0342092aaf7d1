/*
 * Holds every command descriptor in the order the ribbon lists its controls, and looks them up by
 * name or by hotkey id. The table falls into three runs: ribbon controls with their bar places and
 * some hotkeys, two named commands that no control or key reaches, and hotkey-only entries built
 * by KeyOnly. Hotkey-only actions are small function templates, one instantiation per digit or
 * character, so each binding still holds a plain function pointer as KeyAction requires. Because
 * FindCommand skips entries with no name or method, a hotkey-only entry never answers a name,
 * while FindHotkey searches all entries.
 */
#include "commands/CommandTable.h"

#include "base/text.h"
#include "commands/KeyActions.h"
#include "commands/clsFunc.h"

namespace tarnwick {

namespace {

using G = RibbonGroup;
using M = BarMenu;
namespace h = hotkey;
// Short names for the bar styles, for the positional style field of the BarPlace initialisers
// below.
constexpr int32_t kIcon = platform::word::msoButtonIcon;
constexpr int32_t kCaption = platform::word::msoButtonCaption;
constexpr int32_t kIconAndCaption = platform::word::msoButtonIconAndCaption;

// A key that only inserts or picks: it edits the document, so it acts only while Word is in front.
constexpr HotkeyBinding EditKey(int32_t id, int32_t modifiers, int32_t virtualKey, KeyAction action) {
  // Wrapped, so screen updating is off while the key acts and the closing steps run on what it
  // inserted; editsDocument true, so the key does nothing while another program is in front.
  return {id, modifiers, virtualKey, KeyFlow::kWrapped, true, action};
}
// Name empty, method null and both places left at kNone, so the entry is on neither the ribbon nor
// the bar and only its hotkey reaches it.
constexpr CommandDescriptor KeyOnly(HotkeyBinding binding) { return {.hotkey = binding}; }

// The index as a template parameter yields a distinct void(KeyPress&) function per key, which a
// capture-free KeyAction pointer needs; DigitKey<0> serves Alt with number-pad 1 (① or the first
// result), and DigitKey<9> serves number-pad 0, which only picks the tenth result.
template <int16_t index>
void DigitKey(KeyPress& k) {
  CircledDigitOrResult(k, index);
}

// A one-element array with no terminator, passed with an explicit length of 1, so exactly the one
// character is inserted.
template <char16_t c>
void InsertKey(KeyPress& k) {
  static constexpr char16_t text[] = {c};
  InsertAfterSelection(k, {text, 1});
}

// The ribbon initialisers are positional: group, label, large, imageOnly, toggle, screentip, tag
// and getImage; the bar ones are menu, order, caption, bitmap, beginGroup, style and maskColor.
// Entries with bar order 0 keep this table's order, while the help menu sorts by order: showHelp
// 1, setting 2, unInstall 3, update 4, although setting comes first here. The symbol buttons have
// getImage false, so their tags "104" and "105" are face tags, not bitmaps. F2 is kBare, and F5
// leaves editsDocument false, so it works whichever program is in front.
constexpr CommandDescriptor kCommands[] = {
    // ---- the ribbon's controls in its order, with their places on the bar
    {.name = u"ChemInputMode",
     .method = &clsFunc::ChemInputMode,
     .ribbon = {G::kEQ, u"化学输入(F2)", true, false, true,
                u"智能识别元素符号、上下标、添加括号等；快捷键：F2", u"2000", true},
     .bar = {M::kBar, 0, u"化学输入(F2)", 101, false, kIcon},
     .hotkey = {h::kChemInput, kModNone, vk::kF2, KeyFlow::kBare}},
    {.name = u"SearchEqNow",
     .method = &clsFunc::SearchEqNow,
     .ribbon = {G::kEQ, u"即时搜(F3)", true, false, true, u"类似于输入法，根据录入检索方程式；快捷键：F3",
                u"2001", true},
     .bar = {M::kBar, 0, u"即时搜(F3)", 102, false, kIconAndCaption, kMaskBlack},
     .hotkey = {h::kSearch, kModNone, vk::kF3, KeyFlow::kWrapped}},
    {.name = u"AutoScript",
     .method = &clsFunc::AutoScript,
     .ribbon = {G::kEQ, u"生成上下标", true, false, false, u"一键设置文档上下标格式", u"2002", true},
     .bar = {M::kBar, 0, u"生成上下标", 103, false, kIcon}},
    {.name = u"clearFormat",
     .method = &clsFunc::clearFormat,
     .ribbon = {G::kN, u"清除格式", false, true, false, u"清除选定内容格式", u"2003", true},
     .bar = {M::kBar, 0, u"清除格式", 112, true, kIcon}},
    {.name = u"delShiftEnter",
     .method = &clsFunc::delShiftEnter,
     .ribbon = {G::kN, u"删除软回车", false, true, false, u"", u"2004", true},
     .bar = {M::kBar, 0, u"删除软回车", 113, false, kIcon}},
    {.name = u"delBlankLine",
     .method = &clsFunc::delBlankLine,
     .ribbon = {G::kN, u"删除空行", false, true, false, u"", u"2005", true},
     .bar = {M::kBar, 0, u"删除空行", 114, false, kIcon}},
    {.name = u"emSymbol",
     .method = &clsFunc::emSymbol,
     .ribbon = {G::kN, u"着重符", false, true, false, u"", u"2006", true},
     .bar = {M::kBar, 0, u"着重符", 115, false, kIcon}},
    {.name = u"set2Sub2",
     .method = &clsFunc::set2Sub2,
     .ribbon = {G::kN, u"设置下标", false, true, false, u"", u"2007", true},
     .bar = {M::kBar, 0, u"设置下标", 117, false, kIcon}},
    {.name = u"set2Sup2",
     .method = &clsFunc::set2Sup2,
     .ribbon = {G::kN, u"设置上标", false, true, false, u"", u"2008", true},
     .bar = {M::kBar, 0, u"设置上标", 116, false, kIcon}},
    {.name = u"shp2Pic",
     .method = &clsFunc::shp2Pic,
     .ribbon = {G::kN, u"转成图片", true, false, false, u"", u"2009", true},
     .bar = {M::kBar, 0, u"转成图片", 118, false, kIcon}},
    {.name = u"drawOrg",
     .method = &clsFunc::drawOrg,
     .ribbon = {G::kDraw, u"有机结构", true, false, false, u"绘制有机结构", u"2010", true},
     .bar = {M::kDraw, 0, u"有机绘图", -1, false, kCaption}},
    {.name = u"drawDiagram",
     .method = &clsFunc::drawDiagram,
     .ribbon = {G::kDraw, u"工艺流程", true, false, false, u"绘制工艺流程图", u"2011", true},
     .bar = {M::kDraw, 0, u"化工流程", 104, false, kIconAndCaption}},
    {.name = u"picHome",
     .method = &clsFunc::picHome,
     .ribbon = {G::kDraw, u"化学图库", true, false, false, u"装置组装", u"2012", true},
     .bar = {M::kDraw, 0, u"化学图库", -1, true, kIconAndCaption}},
    {.name = u"drawAtomic",
     .method = &clsFunc::drawAtomic,
     .ribbon = {G::kDraw, u"原子结构示意图", false, true, false, u"", u"2013", true},
     .bar = {M::kDraw, 0, u"原子结构示意图", 106, true, kIconAndCaption}},
    {.name = u"drawCondition",
     .method = &clsFunc::drawCondition,
     .ribbon = {G::kDraw, u"反应条件", false, true, false, u"", u"2014", true},
     .bar = {M::kDraw, 0, u"反应条件", 111, false, kIconAndCaption}},
    {.name = u"drawElec",
     .method = &clsFunc::drawElec,
     .ribbon = {G::kDraw, u"电子式", false, true, false, u"", u"2015", true},
     .bar = {M::kDraw, 0, u"电子式", 107, false, kIconAndCaption}},
    {.name = u"drawIso",
     .method = &clsFunc::drawIso,
     .ribbon = {G::kDraw, u"同位素", false, true, false, u"", u"2016", true},
     .bar = {M::kDraw, 0, u"同位素", 108, false, kIconAndCaption}},
    {.name = u"drawValence",
     .method = &clsFunc::drawValence,
     .ribbon = {G::kDraw, u"化合价", false, true, false, u"", u"2017", true},
     .bar = {M::kDraw, 0, u"化合价", 109, false, kIconAndCaption}},
    {.name = u"drawLine",
     .method = &clsFunc::drawLine,
     .ribbon = {G::kDraw, u"画线桥", false, true, false, u"", u"2018", true},
     .bar = {M::kDraw, 0, u"画线桥", 110, true, kIconAndCaption}},
    {.name = u"playWCTK",
     .method = &clsFunc::playWCTK,
     .ribbon = {G::kPlay, u"挖词填空(F6)", true, false, false, u"挖词填空", u"2100", true},
     .bar = {M::kPlay, 0, u"挖词填空(F6)", 129, true, kIconAndCaption, kMaskGrey240},
     .hotkey = EditKey(h::kFillBlank, kModNone, vk::kF6, MarkBlankOrAsk)},
    {.name = u"playPlay",
     .method = &clsFunc::playPlay,
     .ribbon = {G::kPlay, u"播放(F5)", true, false, false,
                u"将Word变成PPT一样播放（使用之前，需要设置挖词填空）", u"2101", true},
     .bar = {M::kPlay, 0, u"播放(F5)", 130, true, kIconAndCaption, kMaskGrey240},
     .hotkey = {h::kPlay, kModNone, vk::kF5, KeyFlow::kWrapped, false, ShowPlayMode}},
    {.name = u"showZJ",
     .method = &clsFunc::showZJ,
     .ribbon = {G::kPlay, u"组卷辅助", true, false, false, u"组卷辅助", u"2102", true},
     .bar = {M::kPlay, 0, u"出卷辅助", 131, true, kIconAndCaption, kMaskGrey240}},
    {.name = u"hxSymbol",
     .method = &clsFunc::hxSymbol,
     .ribbon = {G::kSymbol, u"化学符号", true, false, false, u"", u"2021", true},
     .bar = {M::kSymbol, 0, u"化学符号", 121, false, kIconAndCaption}},
    {.name = u"szSymbol",
     .method = &clsFunc::szSymbol,
     .ribbon = {G::kSymbol, u"①", false, false, false, u"输入带圈数字", u"105", false},
     .bar = {M::kSymbol, 0, u"带圈数字", 122, false, kIconAndCaption}},
    {.name = u"dwSymbol",
     .method = &clsFunc::dwSymbol,
     .ribbon = {G::kSymbol, u"℃", false, false, false, u"输入单位字符", u"105", false},
     .bar = {M::kSymbol, 0, u"单位符号", 123, true, kIconAndCaption}},
    {.name = u"lmSymbol",
     .method = &clsFunc::lmSymbol,
     .ribbon = {G::kSymbol, u"IV", false, false, false, u"输入罗马字符", u"104", false},
     .bar = {M::kSymbol, 0, u"罗马字符", 124, false, kIconAndCaption}},
    {.name = u"jtSymbol",
     .method = &clsFunc::jtSymbol,
     .ribbon = {G::kSymbol, u"↗", false, false, false, u"输入箭头", u"104", false},
     .bar = {M::kSymbol, 0, u"箭头符号", 125, false, kIconAndCaption}},
    {.name = u"sxSymbol",
     .method = &clsFunc::sxSymbol,
     .ribbon = {G::kSymbol, u"∞", false, false, false, u"输入数学字符", u"104", false},
     .bar = {M::kSymbol, 0, u"数学符号", 126, false, kIconAndCaption}},
    {.name = u"ysSymbol",
     .method = &clsFunc::ysSymbol,
     .ribbon = {G::kSymbol, u"％", false, false, false, u"输入运算符", u"104", false},
     .bar = {M::kSymbol, 0, u"运算符号", 127, false, kIconAndCaption}},
    {.name = u"setting",
     .method = &clsFunc::setting,
     .ribbon = {G::kSetting, u"设置", false, false, false, u"", u"2022", true},
     .bar = {M::kHelp, 2, u"软件设置", 128, true, kIconAndCaption}},
    {.name = u"update",
     .method = &clsFunc::update,
     .ribbon = {G::kSetting, u"升级", false, false, false, u"", u"2023", true},
     .bar = {M::kHelp, 4, u"软件升级", -1, true, kCaption}},
    {.name = u"unInstall",
     .method = &clsFunc::unInstall,
     .ribbon = {G::kSetting, u"卸载", false, false, false, u"", u"2027", true},
     .bar = {M::kHelp, 3, u"软件卸载", -1, false, kCaption}},
    {.name = u"showHelp",
     .method = &clsFunc::showHelp,
     .ribbon = {G::kSetting, u"使用帮助", true, false, false, u"查看软件帮助", u"2026", true},
     .bar = {M::kHelp, 1, u"使用帮助", -1, false, kIconAndCaption}},

    // ---- kept for the question window of an earlier product; no control or key reaches them
    {.name = u"addQues", .method = &clsFunc::addQues},
    {.name = u"searchQues", .method = &clsFunc::searchQues},

    // ---- keys that are no command of their own
    KeyOnly(EditKey(h::kCircled1, kModAlt, vk::kNumpad1, DigitKey<0>)),
    KeyOnly(EditKey(h::kCircled2, kModAlt, vk::kNumpad2, DigitKey<1>)),
    KeyOnly(EditKey(h::kCircled3, kModAlt, vk::kNumpad3, DigitKey<2>)),
    KeyOnly(EditKey(h::kCircled4, kModAlt, vk::kNumpad4, DigitKey<3>)),
    KeyOnly(EditKey(h::kCircled5, kModAlt, vk::kNumpad5, DigitKey<4>)),
    KeyOnly(EditKey(h::kCircled6, kModAlt, vk::kNumpad6, DigitKey<5>)),
    KeyOnly(EditKey(h::kCircled7, kModAlt, vk::kNumpad7, DigitKey<6>)),
    KeyOnly(EditKey(h::kCircled8, kModAlt, vk::kNumpad8, DigitKey<7>)),
    KeyOnly(EditKey(h::kCircled9, kModAlt, vk::kNumpad9, DigitKey<8>)),
    KeyOnly(EditKey(h::kTenthResult, kModAlt, vk::kNumpad0, DigitKey<9>)),
    KeyOnly(EditKey(h::kArrowLeft, kModAlt, vk::kLeft, InsertKey<u'←'>)),
    KeyOnly(EditKey(h::kArrowUp, kModAlt, vk::kUp, InsertKey<u'↑'>)),
    KeyOnly(EditKey(h::kArrowRight, kModAlt, vk::kRight, InsertKey<u'→'>)),
    KeyOnly(EditKey(h::kArrowDown, kModAlt, vk::kDown, InsertKey<u'↓'>)),
    KeyOnly(EditKey(h::kMiddleDot, kModAlt, vk::kPeriod, InsertKey<u'\u00B7'>)),
    KeyOnly(EditKey(h::kEnumerationComma, kModAlt, vk::kBackslash,
                    [](KeyPress& k) { ReplaceSelection(k, u"\u3001"); })),
    // Registered for the question window of an earlier product: taken from every program, no action.
    KeyOnly({h::kF7, kModNone, vk::kF7, KeyFlow::kTaken}),
    KeyOnly({h::kF8, kModNone, vk::kF8, KeyFlow::kTaken}),
    KeyOnly({h::kF9, kModNone, vk::kF9, KeyFlow::kTaken}),
};

}  // namespace

// The whole table, hotkey-only entries included; callers pick what they need by ribbon.group,
// bar.menu or hotkey.id.
std::span<const CommandDescriptor> Commands() { return kCommands; }

// A linear scan where the first match wins; names differ from each other, so case folding finds
// one entry, e.g. "cheminputmode" finds ChemInputMode. Entries whose method is still null, or
// whose name is empty, never match.
const CommandDescriptor* FindCommand(std::u16string_view name) {
  for (const auto& c : kCommands) {
    if (c.method && !c.name.empty() && EqualsNoCase(c.name, name)) return &c;
  }
  return nullptr;
}

// Id 0 marks an entry with no hotkey, and most entries have it, so without this test a 0 would
// return the first descriptor that has no key at all.
const CommandDescriptor* FindHotkey(int32_t id) {
  if (id == 0) return nullptr;
  for (const auto& c : kCommands) {
    // Each nonzero id occurs once in the table, so the first match is the only one.
    if (c.hotkey.id == id) return &c;
  }
  return nullptr;
}

}  // namespace tarnwick
