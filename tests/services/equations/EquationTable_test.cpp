#include "resources/eqgen/EquationTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "base/text.h"
#include "platform/richtext/RtfReader.h"
#include "platform/sim/SimCodePage.h"

namespace tarnwick::eqtable {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const Table& Shipped() {
  static const Table table = ParseTable(ReadFile(TARNWICK_EQUATION_TABLE));
  return table;
}

// What is wrong with an equation's balance: empty when atoms, charges and coefficients are right.
std::string Imbalance(const Equation& eq) {
  std::map<std::string, int64_t> atoms;
  int64_t charge = 0;
  int64_t divisor = 0;
  bool electrons = false;
  for (int side = 0; side < 2; ++side) {
    for (const auto& s : side == 0 ? eq.left : eq.right) {
      const Tally t = Count(s);
      if (!t.error.empty()) return ToUtf8(s.written) + ": " + t.error;
      for (const auto& [k, v] : t.atoms) atoms[k] += side == 0 ? v : -v;
      charge += side == 0 ? t.charge : -t.charge;
      divisor = std::gcd(divisor, t.coefficient);
      electrons |= s.written.find(u"e-") != std::u16string::npos && t.atoms.empty();
    }
  }
  std::string out;
  for (const auto& [k, v] : atoms)
    if (v != 0) out += k + " off by " + std::to_string(v) + "; ";
  if (charge != 0) out += "charge off by " + std::to_string(charge) + "; ";
  // An electrode's half-reaction keeps the electrons of the whole cell (2MnO2 + 2H2O + 2e- ...).
  if (divisor > 1 && !electrons) out += "coefficients share " + std::to_string(divisor) + "; ";
  return out;
}

Equation One(const std::string& line) {
  const Table t = ParseTable(line);
  EXPECT_TRUE(t.errors.empty()) << line;
  return t.equations.empty() ? Equation{} : t.equations[0];
}

std::string Marked(const Species& s) {
  std::string out;
  for (const auto& p : s.pieces)
    out += p.script == Script::kSub     ? "_" + ToUtf8(p.text)
           : p.script == Script::kSuper ? "^" + ToUtf8(p.text)
                                        : ToUtf8(p.text);
  return out;
}

TEST(ShippedEquations, AllParseAndEveryOneBalances) {
  const Table& table = Shipped();
  for (const auto& e : table.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
  EXPECT_GE(table.equations.size(), 400u);
  std::set<std::u16string> keywords;
  for (const auto& eq : table.equations) {
    EXPECT_EQ(Imbalance(eq), "") << "line " << eq.line << ": " << ToUtf8(PlainText(eq));
    EXPECT_TRUE(keywords.insert(KeywordText(eq)).second) << "line " << eq.line << " repeats an equation";
  }
}

TEST(ShippedEquations, ChineseNamesAndKindBecomeKeywords) {
  for (const auto& eq : Shipped().equations) {
    if (PlainText(eq) != u"Fe + CuSO4 = FeSO4 + Cu") continue;
    const std::u16string k = KeywordText(eq);
    for (const char16_t* w : {u"铁", u"硫酸铜", u"硫酸亚铁", u"铜", u"置换反应", u"湿法炼铜"})
      EXPECT_NE(k.find(w), std::u16string::npos) << ToUtf8(w);
    return;
  }
  ADD_FAILURE() << "Fe + CuSO4 is missing";
}

// The reactants' words stand between the equation and a second sign, the strength of an acid
// written X(浓) or X(稀) before its formula and its name; the products' words come after.
TEST(Keywords, ReactantsWordsThenTheSignThenTheRest) {
  const std::string names = "@ Cu 铜\n@ HNO3 硝酸\n@ NO2 二氧化氮\n@ NO 一氧化氮\n@ H2O 水\n~ H2O HOH\n";
  const struct {
    const char* line;
    const char16_t* start;
  } cases[] = {
      {"Cu + 4HNO3(浓) = Cu(NO3)2 + 2NO2↑ + 2H2O | 红棕色气体",
       u"Cu + 4HNO3(浓) = Cu(NO3)2 + 2NO2↑ + 2H2O 铜 浓HNO3 浓硝酸 硝酸 = 二氧化氮 水 HOH 红棕色气体 "},
      {"3Cu + 8HNO3(稀) = 3Cu(NO3)2 + 2NO↑ + 4H2O",
       u"3Cu + 8HNO3(稀) = 3Cu(NO3)2 + 2NO↑ + 4H2O 铜 稀HNO3 稀硝酸 硝酸 = 一氧化氮 水 HOH "},
      {"2NO2 + H2O -> X + Y", u"2NO2 + H2O → X + Y 二氧化氮 水 HOH → "},
  };
  for (const auto& c : cases) {
    const Table t = ParseTable(names + c.line);
    ASSERT_EQ(t.equations.size(), 1u) << c.line;
    const std::u16string k = KeywordText(t.equations[0]);
    EXPECT_EQ(k.rfind(c.start, 0), 0u) << ToUtf8(k);
  }
  EXPECT_EQ(KeywordText(ParseTable("A + B = C").equations.at(0)), u"A + B = C");  // no names, no second sign
}

TEST(Formatting, CountsLoweredChargesRaised) {
  const struct {
    const char* written;
    const char* marked;
  } cases[] = {
      {"SO42-", "SO_4^2-"},
      {"2Fe3+", "2Fe^3+"},
      {"NH4+", "NH_4^+"},
      {"CuSO4·5H2O", "CuSO_4·5H_2O"},
      {"IO3^-", "IO_3^-"},
      {"2e-", "2e^-"},
      {"[Ag(NH3)2]+", "[Ag(NH_3)_2]^+"},
      {"Cr2O72-", "Cr_2O_7^2-"},
      {"C6H12O6", "C_6H_12O_6"},
      {"H2SO4(浓)", "H_2SO_4(浓)"},
      {"MnO4-", "MnO_4^-"},
  };
  for (const auto& c : cases) {
    const Equation eq = One(std::string("X = ") + c.written);
    ASSERT_EQ(eq.right.size(), 1u);
    EXPECT_EQ(Marked(eq.right[0]), c.marked) << c.written;
  }
}

TEST(Formatting, BalanceCheckCatchesWrongEquations) {
  EXPECT_EQ(Imbalance(One("2H2 + O2 ={点燃} 2H2O")), "");
  EXPECT_EQ(Imbalance(One("Zn - 2e- = Zn2+")), "");
  EXPECT_EQ(Imbalance(One("CuSO4·5H2O ={△} CuSO4 + 5H2O")), "");
  EXPECT_EQ(Imbalance(One("H2 + O2 = H2O")), "O off by 1; ");
  EXPECT_EQ(Imbalance(One("Fe3+ + e- = Fe")), "charge off by 2; ");
  EXPECT_EQ(Imbalance(One("4H2 + 2O2 = 4H2O")), "coefficients share 2; ");
  EXPECT_EQ(Imbalance(One("2Fe(OH)3 = Fe2O3 + 2H2O")), "H off by 2; O off by 1; ");
}

TEST(Formatting, MalformedLinesAreReportedWithTheirLine) {
  const Table t = ParseTable("2H2 + O2 2H2O\n\n2H2 + O2 =点燃 2H2O\nA = = B\nX ={a,b} Y\n[open\n@ H2\n");
  std::vector<int> lines;
  for (const auto& e : t.errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(t.equations.empty());
}

TEST(Rtf, AWholeDocumentInItsFonts) {
  const Equation eq = One("2KClO3 ={MnO2/△} 2KCl + 3O2↑");
  EXPECT_EQ(eq.above, u"MnO2");
  EXPECT_EQ(eq.below, u"△");
  const std::string rtf = RtfDocument(eq);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  sim::SimCodePage cp;
  const sim::RichText text = sim::RtfReader(cp).Read(rtf);
  const auto at = [&](std::u16string_view what) {
    return text.FormatAt(static_cast<int32_t>(text.text.find(what)));
  };
  EXPECT_EQ(at(u"3 ").vertical, sim::VerticalAlign::kSubscript);
  EXPECT_EQ(at(u"2K").fontName, u"Times New Roman");
  EXPECT_EQ(at(u"═").fontName, u"宋体");
}

// Every kind of sign: what Word draws from the field, and what readers without fields show
// from its stored result: the condition lifted and centred over a sign at least as long as it,
// the sign pulled back under it, a second condition lowered under the sign, counts inside a
// condition lower still but never sub- and raised at once; signs of one family with or without
// a condition, in glyphs a Song font has; a reader of plain text reads them in order.
TEST(Rtf, SignsWithTheirConditions) {
  const struct {
    const char* line;
    const char16_t* code;   // the field's, empty when there is none
    const char16_t* shown;  // the text a reader without fields shows between the sides
  } cases[] = {
      {"A = B", u"", u"══"},
      {"A -> B", u"", u"—→"},
      {"A <=> B", u"EQ \\o\\ac(\\s\\up2(—→),\\s\\do2(←—))", u"—→←—"},
      {"A ={点燃} B", u"EQ \\o\\ac(\\s\\up8(点燃),══)", u" 点燃══"},
      {"A ={MnO2/△} B", u"EQ \\o\\ac(\\s\\up8(MnO2),═══,\\s\\do8(△))", u" MnO2═══△"},
      {"A ->{浓硫酸/170℃} B", u"EQ \\o\\ac(\\s\\up8(浓硫酸),——→,\\s\\do8(170℃))", u" 浓硫酸——→170℃"},
      {"A <=>{△} B", u"EQ \\o\\ac(\\s\\up10(△),\\s\\up2(—→),\\s\\do2(←—))", u" △—→←—"},
      {"A <=>{高温高压/催化剂} B",
       u"EQ \\o\\ac(\\s\\up10(高温高压),\\s\\up2(———→),\\s\\do2(←———),\\s\\do10(催化剂))",
       u" 高温高压———→←———催化剂"},
  };
  sim::SimCodePage cp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Equation eq = One(c.line);
    const sim::RichText rt = sim::RtfReader(cp).Read(RtfDocument(eq));
    const int32_t from = 2, to = rt.Length() - 3;  // between "A " and " B\r"
    EXPECT_EQ(rt.text.substr(from, to - from), c.shown);
    if (*c.code == 0) {
      EXPECT_TRUE(rt.fields.empty());
    } else {
      ASSERT_EQ(rt.fields.size(), 1u);
      EXPECT_EQ(rt.fields[0].code, c.code);
      EXPECT_EQ(rt.fields[0].start, from);
      EXPECT_EQ(rt.fields[0].end, to);
    }
    // Lay the stored result out as a reader that draws it does: each character followed by its
    // run's spacing (whole twips, so within a tenth of a point).
    const Sign sign = SignFor(eq);
    float pen = 0;
    std::map<int, std::pair<float, float>> rows;  // by lift: leftmost and rightmost ink
    for (int32_t k = from; k < to; ++k) {
      const sim::CharFormat& f = rt.FormatAt(k);
      const char16_t g = rt.text[k];
      EXPECT_EQ(f.vertical, sim::VerticalAlign::kBaseline);
      const float width = TextWidth(std::u16string(1, g), f.size);
      if (g != u' ') {
        const int row = f.size > 10 ? 0 : f.position > 0 ? 1 : -1;
        if (row == 0) {
          EXPECT_NE(std::u16string_view(u"═—→←").find(g), std::u16string::npos);
        } else {
          EXPECT_NE(f.position, 0.0f);
        }
        auto [it, fresh] = rows.try_emplace(row, pen, pen + width);
        it->second.first = std::min(it->second.first, pen);
        it->second.second = std::max(it->second.second, pen + width);
      }
      pen += width + f.spacing;
    }
    EXPECT_NEAR(pen, sign.width, 0.1f);  // what follows starts after the sign
    EXPECT_GE(sign.width, std::max(ConditionWidth(eq.above), ConditionWidth(eq.below)) + 5);
    ASSERT_TRUE(rows.contains(0));
    EXPECT_NEAR(rows[0].first, 0, 0.1f);
    EXPECT_NEAR(rows[0].second, sign.width, 0.1f);
    for (int row : {1, -1}) {
      if (!rows.contains(row)) continue;
      EXPECT_NEAR(rows[row].first + rows[row].second, sign.width, 0.1f) << "centred, row " << row;
    }
  }
}

}  // namespace
}  // namespace tarnwick::eqtable
