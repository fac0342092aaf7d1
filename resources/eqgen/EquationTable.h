#pragma once
// The shipped equation table: a readable UTF-8 text, one equation a line, turned into rows of
// the equation library (keyword text and RTF).
//
// Lines of the table:
//   # ...                      a comment
//   @ formula 名称 [名称...]     names of a substance or ion (textbook name first, then common
//                              and trade names), added to the keywords of every equation that
//                              holds it and used in the phrasings below
//   ~ formula formula [...]    ways of writing one substance (C2H5OH, CH3CH2OH): an equation
//                              holding one gets the others as keywords
//   ! 溶液 formula [...]        substances a teacher names as a solution ("硫酸铜溶液")
//   ! 稀 formula [...]          acids named dilute ("稀硫酸") unless the equation says "(浓)"
//   [词 词...]                  keywords of the section that follows (the kind of reaction)
//   equation [| 词 词...]       an equation and keywords of its own
// An equation is species joined by " + " (or " - " for electrons given up), a sign and the other
// side. Signs: " = ", " -> ", " <=> ", each optionally with conditions in braces right after it:
// "={点燃}", "={MnO2/△}" (above / below the sign). A species is written as teachers type it:
// leading coefficient, counts after letters and ")", charges at the end ("SO42-", "Fe3+");
// "^" marks where a charge starts when the plain text would be ambiguous ("H2PO4^-").
// "↑" and "↓" follow a gas or a precipitate; "(浓)", "(稀)" and similar notes are kept as text.
//
// Beside the names, each equation gets the phrasings teachers type, made from its structure: the
// reactants' names joined with 和, 与, 跟 or nothing ("铁和硫酸铜反应"), burning ("镁条在氧气中
// 燃烧", "点燃红磷"), decomposing ("加热高锰酸钾", "电解水"), reducing ("一氧化碳还原氧化铁")
// and making ("实验室制取氧气", "用氯酸钾制氧气", from the equation's own 制 words).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::eqtable {

enum class Script : int8_t { kBase, kSub, kSuper };

struct Piece {
  std::u16string text;
  Script script = Script::kBase;
};

struct Species {
  std::u16string written;     // as in the table, without "^"
  std::vector<Piece> pieces;  // formatted: counts lowered, charges raised
  int sign = +1;              // -1 for a species after " - "
};

enum class Arrow : int8_t { kEquals, kArrow, kReversible };

struct Equation {
  int line = 0;
  std::vector<Species> left, right;
  Arrow arrow = Arrow::kEquals;
  std::u16string above, below;  // conditions
  // The reactants' names and other forms: their table names, other formulas, and "浓X" / "稀X"
  // by formula and by name where the equation writes X(浓) or X(稀).
  std::vector<std::u16string> reactantKeywords;
  std::vector<std::u16string> keywords;   // conditions, products' names, own and section, without
                                          // repeats and without the reactants' words
  std::vector<std::u16string> phrasings;  // generated from the structure, without repeats
};

struct ParseError {
  int line;
  std::string message;
};

struct Table {
  std::vector<Equation> equations;
  std::vector<ParseError> errors;
  std::map<std::u16string, std::vector<std::u16string>> names;
  std::map<std::u16string, std::vector<std::u16string>> synonyms;  // formula -> its other forms
  std::map<std::u16string, std::vector<std::u16string>> marks;     // "溶液", "稀" -> formulas
};

Table ParseTable(const std::string& utf8);

// The plain text of an equation as Word would give it ("2H2 + O2 = 2H2O"); a condition stands
// after the sign's text.
std::u16string PlainText(const Equation& eq);
// The keyword column: the plain text first (as a row added by hand has it), then the reactants'
// words closed by the equation's sign (so the search can tell a reactant's name from a
// product's: "Cl2 + H2O ⇌ HCl + HClO 氯气 水 ⇌ 氯化氢 盐酸 ..."), then the conditions, the
// other keywords and the phrasings.
std::u16string KeywordText(const Equation& eq);
// A whole RTF document (宋体 for Chinese, Times New Roman for formulas).
std::string RtfDocument(const Equation& eq);

// The sign between the sides, in glyphs a Song font has: "══" or "—→" grown to the wider
// condition, the reversible one as "—→" over "←—"; `width` in points at the equation's size.
struct Sign {
  std::u16string top;
  std::u16string bottom;  // the reversible sign's lower arrow
  float width = 0;
};
Sign SignFor(const Equation& eq);
// Widths in points as a reader lays them out: Latin letters as Times New Roman has them,
// Chinese characters and signs a full em.
float TextWidth(std::u16string_view text, float size);
float ConditionWidth(std::u16string_view cond);  // small, its counts smaller

// Atom counts and charge of one species as formatted (coefficient applied, sign included).
struct Tally {
  std::map<std::string, int64_t> atoms;
  int64_t charge = 0;
  int64_t coefficient = 1;
  std::string error;  // empty when the species was understood
};
Tally Count(const Species& s);

}  // namespace tarnwick::eqtable
