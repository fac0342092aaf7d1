#include "resources/eqgen/EquationTable.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "base/text.h"
#include "commands/AutoScript.h"

namespace tarnwick::eqtable {

namespace {

std::vector<std::u16string> Words(std::u16string_view s) {
  std::vector<std::u16string> out;
  std::u16string cur;
  for (char16_t c : s) {
    if (c == u' ' || c == u'\t' || c == u'\u3000') {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::vector<Piece> Group(std::u16string_view text, const std::vector<Script>& scripts) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < text.size(); ++i) {
    if (pieces.empty() || pieces.back().script != scripts[i]) pieces.push_back({{}, scripts[i]});
    pieces.back().text.push_back(text[i]);
  }
  return pieces;
}

// Counts lowered and charges raised as the automatic subscripts would; after "^" everything is
// the charge.
std::vector<Piece> Format(std::u16string_view written) {
  const size_t caret = written.find(u'^');
  if (caret == std::u16string_view::npos) {
    const AutoScriptPlan plan = PlanAutoScript(u"", written, u" ", false);
    std::vector<Script> scripts(written.size(), Script::kBase);
    for (const auto& s : plan.subscripts)
      for (int32_t i = 0; i < s.length; ++i) scripts[s.start + i] = Script::kSub;
    for (const auto& s : plan.superscripts)
      for (int32_t i = 0; i < s.length; ++i) scripts[s.start + i] = Script::kSuper;
    return Group(written, scripts);
  }
  std::u16string text(written.substr(0, caret));
  std::vector<Script> scripts(text.size(), Script::kBase);
  const AutoScriptPlan plan = PlanAutoScript(u"", text, u"", false);
  for (const auto& s : plan.subscripts)
    for (int32_t i = 0; i < s.length; ++i) scripts[s.start + i] = Script::kSub;
  const std::u16string_view charge = written.substr(caret + 1);
  text += charge;
  scripts.resize(text.size(), Script::kSuper);
  return Group(text, scripts);
}

Species MakeSpecies(std::u16string_view written, int sign) {
  Species s;
  for (char16_t c : written)
    if (c != u'^') s.written.push_back(c);
  s.pieces = Format(written);
  s.sign = sign;
  return s;
}

void AddUnique(std::vector<std::u16string>& list, std::u16string_view word) {
  if (!word.empty() && std::find(list.begin(), list.end(), word) == list.end()) list.emplace_back(word);
}

// The formula of a species for the name table: no coefficient, no arrow marks, no "^".
std::u16string NameKey(const Species& s) {
  std::u16string k = s.written;
  size_t i = 0;
  while (i < k.size() && IsDigit(k[i])) ++i;
  k.erase(0, i);
  std::erase_if(k, [](char16_t c) { return c == u'↑' || c == u'↓'; });
  for (const char16_t* note : {u"(浓)", u"(稀)", u"(熔融)", u"(aq)", u"(s)", u"(l)", u"(g)"}) {
    const auto at = k.find(note);
    if (at != std::u16string::npos) k.erase(at, std::u16string_view(note).size());
  }
  return k;
}

bool Marked(const Table& table, std::u16string_view mark, std::u16string_view formula) {
  const auto it = table.marks.find(std::u16string(mark));
  return it != table.marks.end() &&
         std::find(it->second.begin(), it->second.end(), formula) != it->second.end();
}

bool HasNote(const Species& s, std::u16string_view note) {
  return s.written.find(note) != std::u16string::npos;
}

// The names a teacher gives a species in this equation: the table's names, an acid as dilute or
// concentrated as the equation has it and, where it reacts in water, a dissolved substance as its
// solution.
std::vector<std::u16string> NamesIn(const Species& s, const Table& table, bool inWater) {
  std::vector<std::u16string> out;
  const std::u16string key = NameKey(s);
  const auto it = table.names.find(key);
  if (it == table.names.end()) return out;
  const bool strong = HasNote(s, u"(浓)");
  const bool dilute = HasNote(s, u"(稀)") || (!strong && Marked(table, u"稀", key));
  for (const auto& n : it->second) {
    AddUnique(out, n);
    if (EndsWith(n, u"酸") && (strong || dilute)) AddUnique(out, (strong ? u"浓" : u"稀") + n);
    if (inWater && Marked(table, u"溶液", key) && !EndsWith(n, u"水") && !EndsWith(n, u"酸") &&
        !EndsWith(n, u"液"))
      AddUnique(out, n + u"溶液");
  }
  return out;
}

bool IsName(const Table& table, std::u16string_view text) {
  for (const auto& [formula, names] : table.names)
    if (std::find(names.begin(), names.end(), text) != names.end()) return true;
  return false;
}

bool HasCondition(const Equation& eq, std::u16string_view what) {
  return eq.above.find(what) != std::u16string::npos || eq.below.find(what) != std::u16string::npos;
}

// The reactants a teacher names: electrons given up are no substance.
std::vector<const Species*> Reactants(const Equation& eq) {
  std::vector<const Species*> out;
  for (const auto& s : eq.left)
    if (s.sign > 0 && NameKey(s) != u"e-") out.push_back(&s);
  return out;
}

bool IsOxide(std::u16string_view f) {
  if (f == u"O2" || f == u"H2O" || f == u"O3") return false;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != u'O' || (i + 1 < f.size() && IsLower(f[i + 1]))) continue;
    // Oxygen and one other element, no hydrogen or third element: CuO, Fe2O3, CO2, SiO2.
    int elements = 0;
    for (size_t j = 0; j < f.size(); ++j) {
      if (!IsUpper(f[j])) continue;
      if (f[j] == u'H' && (j + 1 >= f.size() || !IsLower(f[j + 1]))) return false;
      ++elements;
    }
    return elements == 2;
  }
  return false;
}

std::vector<std::u16string> Phrasings(const Equation& eq, const std::vector<std::u16string>& own,
                                      const Table& table) {
  std::vector<std::u16string> out;
  const auto reactants = Reactants(eq);
  std::vector<std::vector<std::u16string>> names, inWater;
  for (const auto* s : reactants) {
    names.push_back(NamesIn(*s, table, false));
    inWater.push_back(NamesIn(*s, table, true));
  }

  // Two reactants joined, either way round; "反应" after it still holds the shorter phrasing.
  // Beside two others, water is where the reaction happens, not what is named.
  const auto named = [&](size_t i) { return reactants.size() < 3 || NameKey(*reactants[i]) != u"H2O"; };
  for (size_t a = 0; a < reactants.size(); ++a) {
    for (size_t b = 0; b < reactants.size(); ++b) {
      if (a == b || !named(a) || !named(b)) continue;
      for (const auto& x : inWater[a])
        for (const auto& y : inWater[b])
          for (const char16_t* joint : {u"和", u"与", u"跟", u""}) {
            // Run together, 硫酸 and 铜 would name 硫酸铜.
            if (*joint == 0 && IsName(table, x + y)) continue;
            AddUnique(out, x + joint + y + u"反应");
          }
    }
  }

  if (eq.above == u"点燃") {
    const auto isO2 = [](const Species* s) { return NameKey(*s) == u"O2"; };
    const bool oxygen = std::any_of(reactants.begin(), reactants.end(), isO2);
    for (size_t a = 0; a < reactants.size(); ++a) {
      if (isO2(reactants[a])) continue;
      for (const auto& x : names[a]) {
        AddUnique(out, x + u"燃烧");
        AddUnique(out, u"点燃" + x);
        if (oxygen) AddUnique(out, x + u"在空气中燃烧");
        for (size_t b = 0; b < reactants.size(); ++b)
          if (b != a)
            for (const auto& y : names[b]) AddUnique(out, x + u"在" + y + u"中燃烧");
      }
    }
  }

  const bool electrolysis = HasCondition(eq, u"通电");
  if (eq.left.size() == 1 && eq.right.size() >= 2) {  // no half-reaction with its electrons
    const bool heat = HasCondition(eq, u"△") || HasCondition(eq, u"高温");
    const bool molten = HasNote(*reactants[0], u"(熔融)");
    for (const auto& x : names[0]) {
      AddUnique(out, x + u"分解");
      if (heat) {
        AddUnique(out, u"加热" + x);
        AddUnique(out, x + u"受热分解");
      }
      if (HasCondition(eq, u"高温")) {
        AddUnique(out, u"高温煅烧" + x);
        AddUnique(out, x + u"高温分解");
      }
      if (HasCondition(eq, u"光照")) AddUnique(out, x + u"见光分解");
      if (electrolysis) AddUnique(out, (molten ? u"电解熔融" : u"电解") + x);
    }
  }
  if (electrolysis && reactants.size() == 2) {
    // A salt's solution: the water is the other reactant.
    for (size_t a = 0; a < 2; ++a)
      if (NameKey(*reactants[1 - a]) == u"H2O")
        for (const auto& x : names[a])
          AddUnique(out, u"电解" + x + (EndsWith(x, u"溶液") || EndsWith(x, u"水") ? u"" : u"溶液"));
  }

  if (reactants.size() == 2) {
    static const std::u16string reducers[] = {u"H2", u"C", u"CO", u"Al", u"NH3"};
    for (size_t a = 0; a < 2; ++a) {
      const std::u16string r = NameKey(*reactants[a]), ox = NameKey(*reactants[1 - a]);
      if (std::find(std::begin(reducers), std::end(reducers), r) == std::end(reducers) || !IsOxide(ox))
        continue;
      AddUnique(out, r + u"还原" + ox);
      for (const auto& x : names[a])
        for (const auto& y : names[1 - a]) AddUnique(out, x + u"还原" + y);
    }
  }

  // The equation's own 制 words ("实验室制氧气", "工业制生石灰", "制氯气") in the other ways
  // they are said, and with each reactant as what it is made from.
  for (const auto& w : own) {
    std::u16string_view rest = w;
    std::u16string_view where;
    for (std::u16string_view prefix : {u"实验室", u"工业"}) {
      if (StartsWith(rest, prefix)) {
        where = prefix;
        rest.remove_prefix(prefix.size());
      }
    }
    if (!StartsWith(rest, u"制") || StartsWith(rest, u"制备")) continue;
    rest.remove_prefix(1);
    if (StartsWith(rest, u"取")) rest.remove_prefix(1);
    if (rest.empty()) continue;
    const std::u16string product(rest), place(where);
    AddUnique(out, place + u"制取" + product);
    if (where == u"工业") AddUnique(out, u"工业上制" + product);
    for (const auto& list : names)
      for (const auto& x : list) {
        AddUnique(out, u"用" + x + u"制" + product);
        AddUnique(out, u"用" + x + u"制取" + product);
      }
  }
  // Kept apart from the names: a phrasing that only repeats a keyword adds nothing.
  std::erase_if(out, [&](const std::u16string& p) {
    return std::find(eq.keywords.begin(), eq.keywords.end(), p) != eq.keywords.end() ||
           std::find(eq.reactantKeywords.begin(), eq.reactantKeywords.end(), p) != eq.reactantKeywords.end();
  });
  return out;
}

}  // namespace

Table ParseTable(const std::string& utf8) {
  Table table;
  std::vector<std::u16string> section;
  struct Pending {
    Equation eq;
    std::vector<std::u16string> own;
  };
  std::vector<Pending> pending;
  std::istringstream in(utf8);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::u16string line(Trim(FromUtf8(raw)));
    if (line.empty() || line[0] == u'#') continue;
    if (line[0] == u'@') {
      auto w = Words(line.substr(1));
      if (w.size() < 2) {
        table.errors.push_back({lineNo, "a name line needs a formula and a name"});
        continue;
      }
      auto& names = table.names[w[0]];
      for (size_t i = 1; i < w.size(); ++i) AddUnique(names, w[i]);
      continue;
    }
    if (line[0] == u'~' || line[0] == u'!') {
      auto w = Words(line.substr(1));
      if (w.size() < 2) {
        table.errors.push_back({lineNo, "a synonym or mark line needs two words"});
        continue;
      }
      if (line[0] == u'!') {
        auto& list = table.marks[w[0]];
        for (size_t i = 1; i < w.size(); ++i) AddUnique(list, w[i]);
        continue;
      }
      for (const auto& a : w)
        for (const auto& b : w)
          if (a != b) AddUnique(table.synonyms[a], b);
      continue;
    }
    if (line[0] == u'[') {
      if (line.back() != u']') {
        table.errors.push_back({lineNo, "a section line ends with ]"});
        continue;
      }
      section = Words(line.substr(1, line.size() - 2));
      continue;
    }
    Pending p;
    p.eq.line = lineNo;
    std::u16string_view body = line;
    if (const auto bar = line.find(u'|'); bar != std::u16string::npos) {
      body = std::u16string_view(line).substr(0, bar);
      p.own = Words(std::u16string_view(line).substr(bar + 1));
    }
    bool seenSign = false;
    int nextSign = +1;
    bool expectSpecies = true;
    std::string error;
    for (const auto& w : Words(body)) {
      if (w == u"+" || w == u"-") {
        if (expectSpecies) error = "two separators in a row";
        nextSign = w == u"+" ? +1 : -1;
        expectSpecies = true;
        continue;
      }
      std::u16string_view token = w;
      Arrow arrow{};
      bool isSign = true;
      if (StartsWith(token, u"<=>")) {
        arrow = Arrow::kReversible;
        token.remove_prefix(3);
      } else if (StartsWith(token, u"->")) {
        arrow = Arrow::kArrow;
        token.remove_prefix(2);
      } else if (StartsWith(token, u"=") && (token.size() == 1 || token[1] == u'{')) {
        arrow = Arrow::kEquals;
        token.remove_prefix(1);
      } else {
        isSign = false;
      }
      if (isSign) {
        if (seenSign) error = "two signs";
        if (expectSpecies) error = "a sign without a species before it";
        seenSign = true;
        p.eq.arrow = arrow;
        if (!token.empty()) {
          if (token.front() != u'{' || token.back() != u'}') {
            error = "conditions are written in braces";
          } else {
            const auto cond = token.substr(1, token.size() - 2);
            const auto slash = cond.find(u'/');
            p.eq.above = std::u16string(cond.substr(0, slash));
            if (slash != std::u16string_view::npos) p.eq.below = std::u16string(cond.substr(slash + 1));
            if (p.eq.above.find_first_of(u",()") != std::u16string::npos ||
                p.eq.below.find_first_of(u",()") != std::u16string::npos)
              error = "a condition holds a comma or a bracket";
          }
        }
        nextSign = +1;
        expectSpecies = true;
        continue;
      }
      if (!expectSpecies) error = "two species without a separator";
      (seenSign ? p.eq.right : p.eq.left).push_back(MakeSpecies(w, nextSign));
      expectSpecies = false;
    }
    if (error.empty() && (!seenSign || p.eq.left.empty() || p.eq.right.empty() || expectSpecies))
      error = "an equation needs both sides and a sign";
    if (!error.empty()) {
      table.errors.push_back({lineNo, error});
      continue;
    }
    for (const auto& w : section) AddUnique(p.own, w);
    pending.push_back(std::move(p));
  }
  // Names are looked up once the whole table is read, so a name line may stand anywhere.
  for (auto& p : pending) {
    const auto namesAndForms = [&](const Species& s, std::vector<std::u16string>& out) {
      const std::u16string key = NameKey(s);
      const auto names = table.names.find(key);
      const auto forms = table.synonyms.find(key);
      // Teachers type the acid's strength before it, by formula and by name: 浓HNO3, 浓硝酸.
      for (const char16_t* strength : {u"浓", u"稀"}) {
        if (!HasNote(s, u"(" + std::u16string(strength) + u")")) continue;
        AddUnique(out, strength + key);
        if (names != table.names.end())
          for (const auto& n : names->second)
            if (EndsWith(n, u"酸")) AddUnique(out, strength + n);
      }
      if (names != table.names.end())
        for (const auto& n : names->second) AddUnique(out, n);
      if (forms != table.synonyms.end())
        for (const auto& f : forms->second) AddUnique(out, f);
    };
    for (const Species* s : Reactants(p.eq)) namesAndForms(*s, p.eq.reactantKeywords);
    std::vector<std::u16string> rest;
    AddUnique(rest, p.eq.above);
    AddUnique(rest, p.eq.below);
    for (const auto& s : p.eq.right) namesAndForms(s, rest);
    for (const auto& w : p.own) AddUnique(rest, w);
    auto& kw = p.eq.keywords;
    for (auto& w : rest)
      if (std::find(p.eq.reactantKeywords.begin(), p.eq.reactantKeywords.end(), w) ==
          p.eq.reactantKeywords.end())
        kw.push_back(std::move(w));
    p.eq.phrasings = Phrasings(p.eq, p.own, table);
    table.equations.push_back(std::move(p.eq));
  }
  return table;
}

namespace {
std::u16string_view SignText(const Equation& eq) {
  return eq.arrow == Arrow::kEquals ? u" = " : eq.arrow == Arrow::kArrow ? u" → " : u" ⇌ ";
}
}  // namespace

std::u16string PlainText(const Equation& eq) {
  std::u16string out;
  const auto side = [&](const std::vector<Species>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out += list[i].sign < 0 ? u" - " : u" + ";
      out += list[i].written;
    }
  };
  side(eq.left);
  out += SignText(eq);
  side(eq.right);
  return out;
}

std::u16string KeywordText(const Equation& eq) {
  std::u16string out = PlainText(eq);
  if (!eq.reactantKeywords.empty()) {
    for (const auto& k : eq.reactantKeywords) out += u" " + k;
    out += SignText(eq);
    out.pop_back();
  }
  for (const auto& k : eq.keywords) out += u" " + k;
  for (const auto& k : eq.phrasings) out += u" " + k;
  return out;
}

namespace {

// RTF text: ASCII as is (with \ { } escaped), the rest as \uN with "?" for readers without
// Unicode.
void AppendRtfText(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
  }
}

// A run in its font: formulas in Times New Roman (\f1), Chinese and signs in 宋体 (\f0).
void AppendRun(std::string& out, std::u16string_view text, Script script, const char* extra = "") {
  if (text.empty()) return;
  // Split at every change between ASCII and the rest, so each part gets its font.
  size_t i = 0;
  while (i < text.size()) {
    const bool ascii = text[i] < 0x80;
    size_t j = i;
    while (j < text.size() && (text[j] < 0x80) == ascii) ++j;
    out += ascii ? "{\\f1" : "{\\f0";
    out += script == Script::kSub ? "\\sub" : script == Script::kSuper ? "\\super" : "";
    out += extra;
    out += ' ';
    AppendRtfText(out, text.substr(i, j - i));
    out += '}';
    i = j;
  }
}

void AppendSpecies(std::string& out, const Species& s, const char* extra = "") {
  for (const auto& p : s.pieces) AppendRun(out, p.text, p.script, extra);
}

// A condition's text, formatted like a formula (MnO2 with its count lowered).
void AppendCondition(std::string& out, std::u16string_view cond, const char* extra) {
  const Species s = MakeSpecies(cond, +1);
  AppendSpecies(out, s, extra);
}

// The field code's own backslashes are doubled in RTF.
void AppendFieldCode(std::string& out, const char* code) {
  out += "{\\f1 ";
  for (const char* p = code; *p; ++p) {
    if (*p == '\\')
      out += "\\\\";
    else
      out += *p;
  }
  out += '}';
}

// Half-points and twips, as RTF counts them.
std::string HalfPoints(float pt) {
  return std::to_string(static_cast<int>(pt * 2 + (pt < 0 ? -0.5f : 0.5f)));
}
std::string Twips(float pt) { return std::to_string(static_cast<int>(pt * 20 + (pt < 0 ? -0.5f : 0.5f))); }

// A run of the stored result, lifted by `rise` points.
void AppendRise(std::string& out, std::u16string_view text, float size, float rise, float spacing) {
  if (text.empty()) return;
  out += text[0] < 0x80 ? "{\\f1" : "{\\f0";
  out += "\\fs" + HalfPoints(size);
  if (rise > 0) out += "\\up" + HalfPoints(rise);
  if (rise < 0) out += "\\dn" + HalfPoints(-rise);
  if (spacing != 0) out += "\\expndtw" + Twips(spacing);
  out += ' ';
  AppendRtfText(out, text);
  out += '}';
}

// Text in its fonts, then `pullBack` points more after its last character (negative: what
// follows starts further left).
void AppendPlaced(std::string& out, std::u16string_view text, float size, float rise, float pullBack) {
  for (size_t i = 0; i < text.size();) {
    const bool ascii = text[i] < 0x80;
    size_t j = i;
    while (j < text.size() && (text[j] < 0x80) == ascii) ++j;
    if (j < text.size() || pullBack == 0) {
      AppendRise(out, text.substr(i, j - i), size, rise, 0);
    } else {
      AppendRise(out, text.substr(i, j - i - 1), size, rise, 0);
      AppendRise(out, text.substr(j - 1, 1), size, rise, pullBack);
    }
    i = j;
  }
}

constexpr float kBaseSize = 10.5f;      // the equation's text
constexpr float kConditionSize = 7.5f;  // a condition over or under the sign
constexpr float kCountSize = 5.5f;      // a count inside a condition (the 2 of MnO2)
constexpr float kAbove = 6.0f;          // a condition's baseline over the text's
constexpr float kBelow = -5.5f;
constexpr float kCountDrop = 1.5f;
constexpr float kHalfArrow = 1.5f;  // each arrow of the reversible sign off the middle

// A condition as the stored result shows it: small, lifted or lowered as a whole, its counts a
// little lower still. A run never carries sub- and raise at once, which some readers cannot show.
void AppendLiftedCondition(std::string& out, std::u16string_view cond, float rise, float pullBack) {
  const Species s = MakeSpecies(cond, +1);
  for (size_t k = 0; k < s.pieces.size(); ++k) {
    const Piece& p = s.pieces[k];
    const bool count = p.script == Script::kSub;
    const float size = count ? kCountSize : kConditionSize;
    AppendPlaced(out, p.text, size, count ? rise - kCountDrop : rise,
                 k + 1 == s.pieces.size() ? pullBack : 0);
  }
}

}  // namespace

float TextWidth(std::u16string_view text, float size) {
  // Latin letters in Times New Roman (thousandths of an em); the rest, Chinese and the signs, full width.
  static const int16_t kUpper[26] = {722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889,
                                     722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611};
  static const int16_t kLower[26] = {444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778,
                                     500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444};
  float em = 0;
  for (char16_t c : text) {
    if (IsUpper(c))
      em += kUpper[c - u'A'] / 1000.0f;
    else if (IsLower(c))
      em += kLower[c - u'a'] / 1000.0f;
    else if (c < 0x80)
      em += c == u' ' ? 0.25f : c == u'(' || c == u')' || c == u'/' ? 0.333f : 0.5f;
    else
      em += 1;
  }
  return em * size;
}

float ConditionWidth(std::u16string_view cond) {
  float w = 0;
  for (const Piece& p : MakeSpecies(cond, +1).pieces)
    w += TextWidth(p.text, p.script == Script::kSub ? kCountSize : kConditionSize);
  return w;
}

Sign SignFor(const Equation& eq) {
  // Long enough for the wider condition with a little room at each end, and never shorter than
  // two characters, so signs with and without conditions are of one family.
  const float widest = std::max(ConditionWidth(eq.above), ConditionWidth(eq.below));
  const int n = std::max(2, static_cast<int>(std::ceil((widest + 6) / kBaseSize)));
  Sign sign;
  sign.width = n * kBaseSize;
  if (eq.arrow == Arrow::kEquals) {
    sign.top = std::u16string(n, u'═');
  } else {
    sign.top = std::u16string(n - 1, u'—') + u"→";
    if (eq.arrow == Arrow::kReversible) sign.bottom = u"←" + std::u16string(n - 1, u'—');
  }
  return sign;
}

std::string RtfDocument(const Equation& eq) {
  std::string out =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
      "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\froman\\fcharset0 Times New Roman;}}\n"
      "\\viewkind4\\uc1\\pard\\f1\\fs21 ";
  const auto side = [&](const std::vector<Species>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) AppendRun(out, list[i].sign < 0 ? u" - " : u" + ", Script::kBase);
      AppendSpecies(out, list[i]);
    }
  };
  side(eq.left);
  out += "{\\f1  }";
  const Sign sign = SignFor(eq);
  const bool reversible = !sign.bottom.empty();
  // The sign drawn in the text: one arrow, or the reversible pair, the upper one pulled back
  // under itself so the lower one stands beneath it. `last` is the pull after the whole sign.
  const auto appendSign = [&](float last) {
    if (!reversible) return AppendPlaced(out, sign.top, kBaseSize, 0, last);
    AppendPlaced(out, sign.top, kBaseSize, kHalfArrow, -sign.width);
    AppendPlaced(out, sign.bottom, kBaseSize, -kHalfArrow, last);
  };
  if (eq.above.empty() && eq.below.empty() && !reversible) {
    appendSign(0);
  } else {
    // The condition over the sign (and a second one under it) as an EQ field, which Word draws;
    // the reversible sign is one too, its arrows one over the other.
    out += "{\\field{\\*\\fldinst ";
    AppendFieldCode(out, "EQ \\o\\ac(");
    if (!eq.above.empty()) {
      AppendFieldCode(out, reversible ? "\\s\\up10(" : "\\s\\up8(");
      AppendCondition(out, eq.above, "\\fs15");
      AppendFieldCode(out, "),");
    }
    if (reversible) {
      AppendFieldCode(out, "\\s\\up2(");
      AppendRun(out, sign.top, Script::kBase);
      AppendFieldCode(out, "),\\s\\do2(");
      AppendRun(out, sign.bottom, Script::kBase);
      AppendFieldCode(out, ")");
    } else {
      AppendRun(out, sign.top, Script::kBase);
    }
    if (!eq.below.empty()) {
      AppendFieldCode(out, reversible ? ",\\s\\do10(" : ",\\s\\do8(");
      AppendCondition(out, eq.below, "\\fs15");
      AppendFieldCode(out, ")");
    }
    AppendFieldCode(out, ")");
    // Its stored result, which readers without fields show: the condition lifted and centred
    // over the sign by the room before it, then pulled back to the sign's start; the sign; the
    // second condition lowered the same way. A reader of plain text reads them in order.
    out += "}{\\fldrslt ";
    if (!eq.above.empty()) {
      const float lift = kAbove + (reversible ? kHalfArrow : 0);
      const float above = ConditionWidth(eq.above);
      AppendPlaced(out, u" ", kConditionSize, lift,
                   (sign.width - above) / 2 - TextWidth(u" ", kConditionSize));
      AppendLiftedCondition(out, eq.above, lift, -(sign.width + above) / 2);
    }
    if (eq.below.empty()) {
      appendSign(0);
    } else {
      const float below = ConditionWidth(eq.below);
      appendSign(-(sign.width + below) / 2);
      AppendLiftedCondition(out, eq.below, kBelow - (reversible ? kHalfArrow : 0), (sign.width - below) / 2);
    }
    out += "}}";
  }
  out += "{\\f1  }";
  side(eq.right);
  out += "\\par\n}";
  return out;
}

namespace {

struct FormulaParser {
  std::u16string_view s;
  std::vector<Script> scripts;
  size_t i = 0;
  std::string error;

  bool AtEnd() const { return i >= s.size(); }

  // A count after an element or a group: lowered digits.
  int64_t Count() {
    if (AtEnd() || !IsDigit(s[i])) return 1;
    if (scripts[i] != Script::kSub) error = "a count that is not lowered";
    int64_t n = 0;
    while (!AtEnd() && IsDigit(s[i])) n = n * 10 + (s[i++] - u'0');
    return n;
  }

  // Elements and groups up to `close` (0: the end or "·").
  std::map<std::string, int64_t> Part(char16_t close) {
    std::map<std::string, int64_t> atoms;
    while (!AtEnd() && error.empty()) {
      const char16_t c = s[i];
      if (c == close) return atoms;
      if (close == 0 && c == u'·') return atoms;
      if (IsUpper(c)) {
        std::string symbol(1, static_cast<char>(c));
        ++i;
        if (!AtEnd() && IsLower(s[i])) symbol += static_cast<char>(s[i++]);
        atoms[symbol] += Count();
      } else if (c == u'(' || c == u'[') {
        const char16_t end = c == u'(' ? u')' : u']';
        const size_t at = s.find(end, i);
        const auto inner = at == std::u16string_view::npos ? s.substr(i) : s.substr(i, at - i);
        if (!std::any_of(inner.begin(), inner.end(), IsUpper)) {
          if (at == std::u16string_view::npos) error = "an open note";
          i = at + 1;  // a note such as (浓)
          continue;
        }
        ++i;
        auto inside = Part(end);
        if (AtEnd() || s[i] != end) {
          error = "an open bracket";
          return atoms;
        }
        ++i;
        const int64_t n = Count();
        for (auto& [k, v] : inside) atoms[k] += v * n;
      } else if (c == u'-' || c == u'=' || c == u'≡' || c == u'↑' || c == u'↓') {
        ++i;  // bonds of structural formulas, gas and precipitate marks
      } else {
        error = "an unexpected character";
      }
    }
    if (close != 0 && error.empty()) error = "an open bracket";
    return atoms;
  }
};

}  // namespace

Tally Count(const Species& sp) {
  Tally t;
  std::u16string base, charge;
  std::vector<Script> scripts;
  for (const auto& p : sp.pieces) {
    if (p.script == Script::kSuper) {
      charge += p.text;
    } else {
      if (!charge.empty()) t.error = "text after the charge";
      base += p.text;
      scripts.insert(scripts.end(), p.text.size(), p.script);
    }
  }
  size_t i = 0;
  int64_t coefficient = 0;
  while (i < base.size() && IsDigit(base[i]) && scripts[i] == Script::kBase)
    coefficient = coefficient * 10 + (base[i++] - u'0');
  t.coefficient = i == 0 ? 1 : coefficient;
  const int64_t factor = t.coefficient * sp.sign;
  if (!charge.empty()) {
    int64_t n = 0;
    size_t j = 0;
    while (j < charge.size() && IsDigit(charge[j])) n = n * 10 + (charge[j++] - u'0');
    if (j == 0) n = 1;
    if (j + 1 != charge.size() || (charge[j] != u'+' && charge[j] != u'-')) {
      t.error = "a charge is digits and a sign";
      return t;
    }
    t.charge = (charge[j] == u'+' ? n : -n) * factor;
  }
  const std::u16string_view formula = std::u16string_view(base).substr(i);
  if (formula == u"e") {
    if (t.charge != -factor) t.error = "an electron carries one negative charge";
    return t;
  }
  FormulaParser parser;
  parser.s = formula;
  parser.scripts.assign(scripts.begin() + static_cast<ptrdiff_t>(i), scripts.end());
  int64_t partFactor = 1;
  while (parser.error.empty()) {
    auto atoms = parser.Part(0);
    for (auto& [k, v] : atoms) t.atoms[k] += v * partFactor * factor;
    if (parser.AtEnd()) break;
    ++parser.i;  // "·": a hydrate part with its own coefficient
    partFactor = 0;
    while (!parser.AtEnd() && IsDigit(formula[parser.i]))
      partFactor = partFactor * 10 + (formula[parser.i++] - u'0');
    if (partFactor == 0) partFactor = 1;
  }
  if (!parser.error.empty()) t.error = parser.error;
  if (t.atoms.empty() && t.error.empty()) t.error = "no atoms";
  return t;
}

}  // namespace tarnwick::eqtable
