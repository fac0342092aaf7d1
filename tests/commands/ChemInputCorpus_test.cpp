// The shipped rule set against what teachers type: every line is typed key by key with the
// chemistry input mode on, followed by Enter, and must come out formatted as written here.
// Notation: "_" makes the digits (or the polymer's "n") after it a subscript, "^" the charge after it (digits
// and one sign, or a sign and digits as in L^-1) a superscript. A line typed differently from how it reads
// (wrong letter case) gives both.
#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

struct Line {
  const char* expected;
  const char* typed = nullptr;  // the expected text without marks when null
};

const Line kCorpus[] = {
    // Molecules and salts: counts after element symbols and brackets.
    {"H_2O"},
    {"H_2O_2"},
    {"CO_2"},
    {"CO"},
    {"SO_2"},
    {"SO_3"},
    {"NO_2"},
    {"N_2O_4"},
    {"NH_3"},
    {"CH_4"},
    {"C_2H_6"},
    {"C_2H_4"},
    {"C_2H_2"},
    {"C_6H_6"},
    {"C_2H_5OH"},
    {"CH_3COOH"},
    {"C_6H_12O_6"},
    {"C_12H_22O_11"},
    {"H_2SO_4"},
    {"HNO_3"},
    {"H_3PO_4"},
    {"H_2CO_3"},
    {"H_2SO_3"},
    {"HClO_4"},
    {"NaOH"},
    {"Ca(OH)_2"},
    {"Ba(OH)_2"},
    {"Mg(OH)_2"},
    {"Al(OH)_3"},
    {"Fe(OH)_3"},
    {"Cu(OH)_2"},
    {"NaCl"},
    {"KCl"},
    {"CaCl_2"},
    {"MgCl_2"},
    {"FeCl_3"},
    {"FeCl_2"},
    {"AlCl_3"},
    {"ZnCl_2"},
    {"CuCl_2"},
    {"BaCl_2"},
    {"AgNO_3"},
    {"KNO_3"},
    {"NaNO_3"},
    {"Cu(NO_3)_2"},
    {"Ca(NO_3)_2"},
    {"Na_2CO_3"},
    {"NaHCO_3"},
    {"CaCO_3"},
    {"K_2CO_3"},
    {"Na_2SO_4"},
    {"CuSO_4"},
    {"FeSO_4"},
    {"Fe_2(SO_4)_3"},
    {"Al_2(SO_4)_3"},
    {"BaSO_4"},
    {"ZnSO_4"},
    {"MgSO_4"},
    {"(NH_4)_2SO_4"},
    {"NH_4Cl"},
    {"NH_4NO_3"},
    {"NH_4HCO_3"},
    {"KMnO_4"},
    {"K_2MnO_4"},
    {"MnO_2"},
    {"KClO_3"},
    {"K_2Cr_2O_7"},
    {"Na_2O_2"},
    {"Na_2O"},
    {"CaO"},
    {"MgO"},
    {"Fe_2O_3"},
    {"Fe_3O_4"},
    {"FeO"},
    {"CuO"},
    {"Cu_2O"},
    {"Al_2O_3"},
    {"SiO_2"},
    {"P_2O_5"},
    {"Na_2SiO_3"},
    {"H_2SiO_3"},
    {"Cl_2"},
    {"O_2"},
    {"N_2"},
    {"H_2"},
    {"Br_2"},
    {"I_2"},
    {"O_3"},
    {"P_4"},
    {"S_8"},
    {"C_60"},
    {"NaClO"},
    {"Ca(ClO)_2"},
    {"HClO"},
    {"Na_2S"},
    {"H_2S"},
    {"FeS_2"},
    {"CuFeS_2"},
    {"Cu_2(OH)_2CO_3"},
    {"CuSO_4·5H_2O"},
    {"Na_2CO_3·10H_2O"},
    {"KAl(SO_4)_2·12H_2O"},
    {"CH_3CHO"},
    {"HCHO"},
    {"HCOOH"},
    {"CH_3COOC_2H_5"},
    {"C_17H_35COONa"},
    {"C_3H_8"},
    {"C_4H_10"},
    {"CH_2Cl_2"},
    {"CHCl_3"},
    {"CCl_4"},
    {"C_6H_5OH"},
    {"C_6H_5NO_2"},
    {"CH_3OH"},
    {"(C_6H_10O_5)_n"},
    {"(CH_2—CH_2)_n"},
    {"[CH_2—CH(CH_3)]_n"},
    {"Na_2S_2O_3"},
    {"NaAlO_2"},
    {"Al_4C_3"},
    {"CaC_2"},
    {"Mg_3N_2"},
    {"Li_2O"},
    {"K_3[Fe(CN)_6]"},
    {"[Cu(NH_3)_4]SO_4"},
    {"Hg_2Cl_2"},
    // Cations and anions.
    {"Fe^3+"},
    {"Fe^2+"},
    {"Al^3+"},
    {"Mg^2+"},
    {"Ca^2+"},
    {"Ba^2+"},
    {"Zn^2+"},
    {"Cu^2+"},
    {"Hg^2+"},
    {"Pb^2+"},
    {"Mn^2+"},
    {"Sn^2+"},
    {"Sn^4+"},
    {"Cr^3+"},
    {"Co^2+"},
    {"Ni^2+"},
    {"Be^2+"},
    {"Sr^2+"},
    {"Hg_2^2+"},
    {"S^2-"},
    {"O^2-"},
    {"N^3-"},
    {"P^3-"},
    {"O_2^2-"},
    {"SO_4^2-"},
    {"SO_3^2-"},
    {"CO_3^2-"},
    {"PO_4^3-"},
    {"HPO_4^2-"},
    {"SiO_3^2-"},
    {"S_2O_3^2-"},
    {"Cr_2O_7^2-"},
    {"CrO_4^2-"},
    {"MnO_4^2-"},
    {"C_2O_4^2-"},
    {"NO_3^-"},
    {"NO_2^-"},
    {"ClO_3^-"},
    {"ClO_4^-"},
    {"MnO_4^-"},
    {"HCO_3^-"},
    {"HSO_4^-"},
    {"HSO_3^-"},
    {"H_2PO_4^-"},
    {"AlO_2^-"},
    {"IO_3^-"},
    {"BrO_3^-"},
    {"HC_2O_4^-"},
    {"NH_4^+"},
    {"H_3O^+"},
    {"OH^-"},
    {"Cl^-"},
    {"Br^-"},
    {"I^-"},
    {"F^-"},
    {"HS^-"},
    {"CN^-"},
    {"SCN^-"},
    {"ClO^-"},
    {"CH_3COO^-"},
    {"HCOO^-"},
    {"[Fe(CN)_6]^3-"},
    {"[Fe(CN)_6]^4-"},
    {"[Al(OH)_4]^-"},
    {"[Cu(NH_3)_4]^2+"},
    {"[Ag(NH_3)_2]^+"},
    {"H^+"},
    {"Na^+"},
    {"K^+"},
    {"Ag^+"},
    {"Li^+"},
    {"Cu^+"},
    {"2e^-"},
    // Units.
    {"mol·L^-1"},
    {"kJ·mol^-1"},
    {"g·mol^-1"},
    {"mol·L^-1·s^-1"},
    {"mol·L^-1·min^-1"},
    // Element symbols typed in capitals.
    {"NaCl", "NACL"},
    {"HCl", "HCL"},
    {"MgO", "MGO"},
    {"FeCl_3", "FECL3"},
    {"AlCl_3", "ALCL3"},
    {"CaCO_3", "CACO3"},
    {"ZnSO_4", "ZNSO4"},
    {"AgNO_3", "AGNO3"},
    {"MnO_2", "MNO2"},
    {"KMnO_4", "KMNO4"},
    {"BaCl_2", "BACL2"},
    {"HgO", "HGO"},
    {"Cr_2O_3", "CR2O3"},
    {"LiOH", "LIOH"},
    {"NaBr", "NABR"},
    {"Cl_2", "CL2"},
    {"NaOH", "NAOH"},
    {"CaCl_2", "CACL2"},
    {"Na_2CO_3", "NA2CO3"},
    {"Ca(OH)_2", "CA(OH)2"},
    {"K_2Cr_2O_7", "K2CR2O7"},
    {"NaClO", "NACLO"},
    {"AgBr", "AGBR"},
    // Equations: a plus between reactants stays on the line.
    {"2H_2+O_2"},
    {"2Na+2H_2O"},
    {"Fe+CuSO_4"},
    {"Zn+H_2SO_4"},
    {"Cu+2AgNO_3"},
    {"CH_4+2O_2"},
    {"CaCO_3+2HCl"},
    {"Cl_2+H_2O"},
    {"Fe_2O_3+3CO"},
    {"N_2+3H_2"},
    {"Mg+2HCl"},
    {"Ca(OH)_2+CO_2"},
    {"2H^+ + CO_3^2- = H_2O + CO_2↑"},
    {"Ba^2+ + SO_4^2- = BaSO_4↓"},
    {"Ag^+ + Cl^- = AgCl↓"},
    {"H^+ + OH^- = H_2O"},
    {"Fe^3+ + 3SCN^- = Fe(SCN)_3"},
    {"2Fe^3+ + Fe = 3Fe^2+"},
    {"Cu - 2e^- = Cu^2+"},
    // Ionic and electrode equations written without spaces: the plus after an ion is the sign
    // between two species, and the ion before it is raised all the same.
    {"H^++OH^-=H_2O"},
    {"Ag^++Cl^-=AgCl↓"},
    {"2H^++CO_3^2-=H_2O+CO_2↑"},
    {"NH_4^++OH^-=NH_3↑+H_2O"},
    {"S^2-+Cu^2+=CuS↓"},
    {"O_2+4e^-+2H_2O=4OH^-"},
    // In a lesson's sentences.
    {"溶液中含有Fe^3+、Cl^-和SO_4^2-。"},
    {"加入Na^+后，生成了H_2O。"},
    {"向Ca(OH)_2溶液中通入CO_2"},
    {"常温下pH=7的溶液"},
    {"第2题：选A"},
    // Powers of ten: the exponent after "×10", with its sign, once the number is whole.
    {"c(H^+)为1×10^-11mol/L"},
    {"Kw=1×10^-14。"},
    {"Ksp=1.8×10^-10"},
    {"6.02×10^23个"},
};

// Words and phrases a teacher types between formulas: abbreviations, paper sizes, vitamins,
// isomer prefixes, model numbers, units. Each must stay exactly as typed.
const char* const kUnchanged[] = {
    // Abbreviations in capitals, some made of element symbols or of a capital pair.
    "DNA",
    "RNA",
    "mRNA",
    "PCR",
    "NASA",
    "FINAL",
    "ATP",
    "ADP",
    "NADH",
    "HIV",
    "CPU",
    "USB",
    "NBA",
    "CBA",
    "ICU",
    "CCTV",
    "WHO",
    "IUPAC",
    "PVC",
    "NMR",
    "CAS号",
    "NA",
    "设NA为阿伏加德罗常数的值",
    "ALONE",
    "LION",
    "CALL",
    "BASIC",
    "CANON",
    "BRICS",
    "CLASS",
    "CLOSE",
    "ALCOHOL",
    "MAGIC",
    // Formulas with nothing to format.
    "CO",
    "NO",
    // Paper sizes, vitamins, grades.
    "A4纸",
    "B5纸",
    "A3",
    "维生素B12",
    "维生素B2、B6",
    "维生素C",
    "维生素D3",
    "维生素K2",
    "2B铅笔",
    "HB铅笔",
    // Isomer and other prefixes with a hyphen.
    "D-葡萄糖",
    "L-丙氨酸",
    "X-射线",
    "N-甲基吡咯烷酮",
    "p-二甲苯",
    "cis-1,2-二氯乙烯",
    "trans-2-丁烯",
    "e-mail",
    // Model numbers, versions, standards.
    "PM2.5",
    "PM10",
    "USB3.0",
    "CSS3.0",
    "Windows 10",
    "Win10",
    "Win7",
    "iPhone 15",
    "iPhone15",
    "MP3",
    "MP4",
    "N95口罩",
    "KN95",
    "K12教育",
    "C919",
    "G20",
    "F1赛车",
    "H1N1",
    "H5页面",
    "V8",
    "Galaxy S9",
    "C4植物",
    "COVID-19",
    "GB2312",
    "ISO9001",
    "UTF-8",
    "5G",
    "3D打印",
    // Numbering, pages, acidity and units.
    "（1）2 mol氧气",
    "课本P23",
    "课本P3-5页",
    "图2-1",
    "pH7",
    "pKa",
    "Ksp",
    "mol/L",
    "L-1",
    // Tens that are no power: no "×" before them, or a plain number after it.
    "图10-1",
    "2010-11",
    "10-11月",
    "3×100mL",
    "2×10-123",
    // Brackets before an "n" that close on no formula, and subshell-like words with no count.
    "(1)n",
    "(A)n ",
    "f(x)n",
    "4s店",
    "3d打印",
    "1st",
    "p53",
    "2d图",
};

std::string Marked(const char* notation, bool asDump) {
  std::string out;
  for (const char* p = notation; *p;) {
    if (*p == '_' || *p == '^') {
      const bool sub = *p == '_';
      ++p;
      std::string run;
      while (std::isdigit(static_cast<unsigned char>(*p))) run += *p++;
      if (sub && run.empty() && *p == 'n') run += *p++;
      if (!sub && (*p == '+' || *p == '-')) {
        run += *p++;
        if (run.size() == 1)
          while (std::isdigit(static_cast<unsigned char>(*p))) run += *p++;
      }
      out += asDump ? (sub ? "<sub>" + run + "</sub>" : "<sup>" + run + "</sup>") : run;
    } else {
      out += *p++;
    }
  }
  return out;
}

// Types each line key by key with the mode on, followed by Enter, and checks each line of the
// document against what it should have become.
void ExpectTypedLines(const std::vector<std::pair<std::string, std::string>>& lines) {
  Machine m;
  ASSERT_TRUE(m.Run(u"ChemInputMode"));
  for (const auto& [typed, expected] : lines) {
    m.Type(FromUtf8(typed));
    m.Type(u"\r");
  }
  const std::string dump = m.Dump();
  size_t pos = 0;
  for (const auto& [typed, expected] : lines) {
    const size_t eol = dump.find('\n', pos);
    EXPECT_EQ(dump.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos), expected)
        << "typed " << typed;
    pos = eol == std::string::npos ? dump.size() : eol + 1;
  }
  EXPECT_EQ(pos, dump.size()) << "lines were added";
}

TEST(ChemInputCorpus, ShippedRulesFormatWhatTeachersType) {
  ASSERT_GE(std::size(kCorpus), 150u);
  std::vector<std::pair<std::string, std::string>> lines;
  for (const Line& line : kCorpus) {
    lines.emplace_back(line.typed ? std::string(line.typed) : Marked(line.expected, false),
                       Marked(line.expected, true));
  }
  ExpectTypedLines(lines);
}

// Electron configurations: each subshell's count is raised once the next subshell (or any other
// character) shows where the count ends, so d10 and f14 keep both digits.
TEST(ChemInputCorpus, ElectronConfigurationsRaiseTheirCounts) {
  ExpectTypedLines({
      {"1s22s22p63s1", "1s<sup>2</sup>2s<sup>2</sup>2p<sup>6</sup>3s<sup>1</sup>"},
      {"Na：1s22s22p63s1。", "Na：1s<sup>2</sup>2s<sup>2</sup>2p<sup>6</sup>3s<sup>1</sup>。"},
      {"[Ar]3d104s1", "[Ar]3d<sup>10</sup>4s<sup>1</sup>"},
      {"[Ar]3d54s1", "[Ar]3d<sup>5</sup>4s<sup>1</sup>"},
      {"[Xe]4f145d106s2", "[Xe]4f<sup>14</sup>5d<sup>10</sup>6s<sup>2</sup>"},
      {"1s2 2s2 2p3", "1s<sup>2</sup> 2s<sup>2</sup> 2p<sup>3</sup>"},
      {"Fe2+：[Ar]3d6", "Fe<sup>2+</sup>：[Ar]3d<sup>6</sup>"},
  });
}

TEST(ChemInputCorpus, OrdinaryWordsStayAsTyped) {
  ASSERT_GE(std::size(kUnchanged), 60u);
  std::vector<std::pair<std::string, std::string>> lines;
  for (const char* word : kUnchanged) lines.emplace_back(word, word);
  ExpectTypedLines(lines);
}

// Rules the input mode can reach: none gives back its own two characters unless it means to lower
// the second one, so a formula such as CO is never turned into Co.
TEST(ChemInputCorpus, NoShippedRuleLowersAFormulasSecondLetterByAccident) {
  Machine m;
  const auto rules = m.ctx.xmlConfig->GetItems2Arr(u"101");
  ASSERT_GE(rules.size(), 10u);
  for (const char16_t* two : {u"CO", u"NO", u"HF", u"KI", u"CS", u"HI", u"SO", u"BN", u"CN", u"NH", u"OH"}) {
    for (const auto& rule : rules) {
      const std::u16string mt = m.ctx.regx->RegxGetMatch(two, rule.srcStr() + u"$", rule.IgnoreCase());
      if (mt.empty()) continue;
      EXPECT_NE(m.ctx.regx->RegxRep(mt, rule.srcStr(), rule.resStr(), true), mt)
          << ToUtf8(rule.Name()) << " on " << ToUtf8(two);
    }
  }
}

}  // namespace
}  // namespace tarnwick::testing
