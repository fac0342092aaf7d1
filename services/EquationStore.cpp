#include "services/EquationStore.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <new>

#include "base/error.h"
#include "base/text.h"
#include "services/ConfigIds.h"
#include "services/clsXML.h"

namespace tarnwick {

namespace {

// Only Latin letters are compared without regard to case, as SQLite's lower() does.
char16_t FoldLatin(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool IsLatin(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// An input method in full-width mode types ＫＭｎＯ４ for KMnO4.
char16_t FoldWidth(char16_t c) {
  if (c >= u'\uFF01' && c <= u'\uFF5E') return static_cast<char16_t>(c - 0xFEE0);
  return c == u'\u3000' ? u' ' : c;
}

std::u16string FoldWidth(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = FoldWidth(c);
  return out;
}

std::u16string Fold(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = FoldLatin(c);
  return out;
}

bool IsFormula(std::u16string_view k) { return std::any_of(k.begin(), k.end(), IsLatin); }

// The formulas a word of keyword text stands for: as written, without its gas or precipitate mark
// and notes, and without its coefficient as well ("2H2O(g)" stands for 2H2O(g), 2H2O and H2O).
std::array<std::u16string_view, 3> WholeForms(std::u16string_view word) {
  std::u16string_view bare = word;
  for (bool changed = true; changed && !bare.empty();) {
    changed = false;
    if (bare.back() == u'↑' || bare.back() == u'↓') {
      bare.remove_suffix(1);
      changed = true;
    } else if (bare.back() == u')') {
      // A note holds no capital letter: (浓), (g), (熔融), (胶体); (OH) is part of the formula.
      const size_t open = bare.rfind(u'(');
      if (open == std::u16string_view::npos || open == 0) break;
      const auto note = bare.substr(open + 1, bare.size() - open - 2);
      if (std::any_of(note.begin(), note.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; })) break;
      bare = bare.substr(0, open);
      changed = true;
    }
  }
  size_t digits = 0;
  while (digits < bare.size() && bare[digits] >= u'0' && bare[digits] <= u'9') ++digits;
  return {word, bare, digits < bare.size() ? bare.substr(digits) : bare};
}

std::vector<std::u16string> WholeFormulas(std::u16string_view word) {
  std::vector<std::u16string> out;
  if (!IsFormula(word)) return out;
  for (const auto f : WholeForms(word))
    if (!f.empty() && std::find(out.begin(), out.end(), f) == out.end()) out.emplace_back(f);
  return out;
}

bool EqualsFolded(std::u16string_view text, std::u16string_view folded) {
  if (text.size() != folded.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (FoldLatin(text[i]) != folded[i]) return false;
  return true;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v'; }

// The sign of an equation as plain text has it: "=", "→", "⇌", one drawn of several glyphs
// ("══", "—→"), or one with its condition before it, as Word gives a field's result ("点燃══").
bool IsSignWord(std::u16string_view w) {
  const auto glyph = [](char16_t c) {
    return c == u'=' || c == u'→' || c == u'⇌' || c == u'═' || c == u'—' || c == u'←' || c == u'>';
  };
  if (w.empty() || !glyph(w.back()) || IsFormula(w)) return false;
  return std::any_of(w.begin(), w.end(),
                     [](char16_t c) { return c == u'=' || c == u'→' || c == u'⇌' || c == u'═'; });
}

// The words of a row's keyword text that stand for its reactants: the species before the sign of
// the equation the text begins with and, where the library's generator wrote them, the words
// after the equation up to a second sign (the reactants' names and other forms). A row typed by
// hand has its reactants' formulas only, and one that begins with no equation has none.
std::vector<std::u16string_view> ReactantWords(std::u16string_view text) {
  std::vector<std::u16string_view> out;
  size_t at = 0;
  const auto next = [&]() -> std::u16string_view {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const size_t from = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    return text.substr(from, at - from);
  };
  // Species joined by "+"; one after "-" is given up (an electrode's electrons), not a reactant.
  std::u16string_view w = next();
  for (bool given = false; !w.empty();) {
    if (!given) out.push_back(w);
    w = next();
    if (w != u"+" && w != u"-") break;
    given = w == u"-";
    w = next();
  }
  if (!IsSignWord(w)) return {};
  for (w = next(); !w.empty();) {
    w = next();
    if (w != u"+" && w != u"-") break;
    w = next();
  }
  const size_t formulas = out.size();
  for (; !w.empty(); w = next()) {
    if (IsSignWord(w)) return out;
    out.push_back(w);
  }
  out.resize(formulas);  // no closing sign: words of any kind, as a row typed by hand has them
  return out;
}

// Every typed word names one of the row's reactants: a formula (Latin letters in any case) stands
// whole for one of them, a name begins one of their words.
bool NamesReactants(std::u16string_view text, const std::vector<std::u16string>& foldedFormulas,
                    const std::vector<std::u16string>& names) {
  const auto words = ReactantWords(text);
  const auto formula = [&](const std::u16string& f) {
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view w) {
      const auto forms = WholeForms(w);
      return std::any_of(forms.begin(), forms.end(),
                         [&](std::u16string_view x) { return EqualsFolded(x, f); });
    });
  };
  const auto name = [&](const std::u16string& n) {
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view w) { return StartsWith(w, n); });
  };
  return std::all_of(foldedFormulas.begin(), foldedFormulas.end(), formula) &&
         std::all_of(names.begin(), names.end(), name);
}

// Case-folded containment without a folded copy of the text.
bool ContainsFolded(std::u16string_view text, std::u16string_view k) {
  if (k.size() > text.size()) return false;
  for (size_t i = 0; i + k.size() <= text.size(); ++i) {
    size_t j = 0;
    while (j < k.size() && FoldLatin(text[i + j]) == k[j]) ++j;
    if (j == k.size()) return true;
  }
  return false;
}

using RowList = std::vector<uint32_t>;

// Rows in some list of every group, visited in ascending order until the visitor has enough. The
// group with the fewest rows leads; the others are only searched forward, so each list is passed
// once at most and nothing is copied.
struct Group {
  std::vector<const RowList*> lists;
  std::vector<RowList::const_iterator> at;
  size_t rows = 0;
  void Add(const RowList* l) {
    lists.push_back(l);
    at.push_back(l->begin());
    rows += l->size();
  }
  bool Has(uint32_t row) {
    for (size_t i = 0; i < lists.size(); ++i) {
      at[i] = std::lower_bound(at[i], lists[i]->end(), row);
      if (at[i] != lists[i]->end() && *at[i] == row) return true;
    }
    return false;
  }
};

void Walk(std::vector<Group>& groups, const std::function<bool(uint32_t)>& visit) {
  if (groups.empty()) return;
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.rows < b.rows; });
  Group& lead = groups[0];
  auto pos = lead.at;
  while (true) {
    uint32_t row = UINT32_MAX;
    for (size_t i = 0; i < pos.size(); ++i)
      if (pos[i] != lead.lists[i]->end()) row = std::min(row, *pos[i]);
    if (row == UINT32_MAX) return;
    for (size_t i = 0; i < pos.size(); ++i)
      if (pos[i] != lead.lists[i]->end() && *pos[i] == row) ++pos[i];
    bool all = true;
    for (size_t g = 1; g < groups.size() && all; ++g) all = groups[g].Has(row);
    if (all && visit(row)) return;
  }
}

bool In(const RowList& sorted, uint32_t row) { return std::binary_search(sorted.begin(), sorted.end(), row); }

// One to three adjacent characters: their count above the 48 bits of the characters.
uint64_t Gram(std::u16string_view s, size_t at, size_t n) {
  uint64_t g = n;
  for (size_t i = 0; i < n; ++i) g = (g << 16) | s[at + i];
  return g;
}

// Keys of the reactants' index beside the runs': the start of a reactant word counts 4 more than
// a run of its length, a whole formula is its hash under a top nibble no run reaches. A formula
// that shares a hash only adds rows that the row's own words then turn away.
uint64_t ReactantStartKey(std::u16string_view word, size_t n) {
  return Gram(word, 0, n) + (uint64_t{4} << (16 * n));
}
uint64_t ReactantFormulaKey(std::u16string_view formula) {
  uint64_t h = 1469598103934665603ull;
  for (const char16_t c : formula) h = (h ^ FoldLatin(c)) * 1099511628211ull;
  return (uint64_t{0xE} << 60) | (h >> 4);
}

}  // namespace

std::u16string EquationStore::ResolveAddress(std::u16string_view address, std::u16string_view sAppPath) {
  if (address.empty()) return {};
  // A drive ("D:\eq.db", even "D:eq.db") or a share ("\\server\eq.db") says where it is.
  if ((address.size() >= 2 && address[1] == u':') || StartsWith(address, u"\\\\"))
    return std::u16string(address);
  if (address[0] == u'\\') {
    // Root-relative: Windows takes the current drive, which for Word is anyone's guess; the
    // add-in's own drive is the one the teacher means.
    const size_t colon = sAppPath.find(u':');
    const std::u16string_view drive =
        colon == std::u16string_view::npos ? std::u16string_view() : sAppPath.substr(0, colon + 1);
    return std::u16string(drive) + std::u16string(address);
  }
  return std::u16string(sAppPath) + std::u16string(address);
}

std::u16string_view EquationStore::TrimAddress(std::u16string_view address) {
  const auto blank = [](char16_t c) {
    return (c >= u'\t' && c <= u'\r') || c == u' ' || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' ||
           c == u'\u205F' || c == u'\u3000';
  };
  while (!address.empty() && blank(address.front())) address.remove_prefix(1);
  while (!address.empty() && blank(address.back())) address.remove_suffix(1);
  return address;
}

bool EquationStore::IsDefaultAddress(std::u16string_view address) {
  address = TrimAddress(address);
  return address.empty() || address == kDefaultAddress;
}

std::u16string EquationStore::EquationDbPath(const platform::FileSystem& fs, clsXML* xmlConfig,
                                             std::u16string_view sAppPath) {
  return Locate(fs, xmlConfig, sAppPath).path;
}

EquationStore::Location EquationStore::Locate(const platform::FileSystem& fs, clsXML* xmlConfig,
                                              std::u16string_view sAppPath) {
  std::u16string address;
  bool read = false;
  if (xmlConfig) {
    ResumeNext([&] {
      xmlConfig->ReloadIfChanged();
      if (auto v = xmlConfig->GetNodeAttr(config::kEquationDb, u"Address")) {
        address = TrimAddress(*v);
        read = true;
      }
    });
  }
  Location at{std::u16string(sAppPath) + kDefaultFileName, {}};
  // Unreadable from the start, the store holds nothing of the file; broken later, it still holds
  // the address read last.
  at.configUnread = !read && xmlConfig && !xmlConfig->unreadableReason().empty();
  if (IsDefaultAddress(address)) return at;
  const std::u16string path = ResolveAddress(address, sAppPath);
  if (!path.empty()) {
    bool exists = false;
    ResumeNext([&] { exists = fs.FileExists(path); });
    if (exists)
      at.path = path;
    else if (!EqualsNoCase(path, at.path))
      at.unreachable = path;
  }
  return at;
}

std::u16string EquationStore::UnreachableSearchMessage(std::u16string_view configured) {
  return u"找不到设置的方程式数据库：" + std::u16string(configured) + u"，已改用默认数据库。";
}

std::u16string EquationStore::UnreachableAddMessage(std::u16string_view configured) {
  return u"找不到设置的方程式数据库：" + std::u16string(configured) + u"，请在设置窗口的“其它”页重新设置。";
}

bool EquationStore::LogInUse(const platform::FileSystem& fs, std::u16string_view path) {
  const std::u16string log = std::u16string(path) + u"-wal";
  bool inUse = false;
  ResumeNext([&] { inUse = fs.FileExists(log) && fs.Stamp(log).size > 0; });
  return inUse;
}

std::u16string EquationStore::MissingMessage(std::u16string_view path) {
  return u"找不到方程式数据库：" + std::u16string(path);
}

std::u16string EquationStore::TooLargeMessage(std::u16string_view path) {
  return u"方程式数据库太大，不能打开：\r\n" + std::u16string(path) + u"\r\n方程式数据库不能超过256 MB。";
}

std::vector<std::u16string> EquationStore::SplitKeywords(std::u16string_view typed) {
  std::u16string text(typed);
  for (auto& c : text) {
    // The full-width forms come from an input method left in full-width mode.
    if (c == u'+' || c == u'\uFF0B' || c == u'\u3000') c = u' ';
  }
  std::vector<std::u16string> keywords;
  for (auto& part : Split(text, u" ")) keywords.emplace_back(Trim(part));
  return keywords;
}

namespace {

bool OverLimit(const platform::FileSystem& fs, std::u16string_view path) {
  bool over = false;
  ResumeNext([&] { over = fs.Stamp(path).size > EquationStore::kMaxLibraryBytes; });
  return over;
}

}  // namespace

EquationStore EquationStore::Shut(std::u16string path, OpenStatus status) {
  EquationStore store;
  store.path_ = std::move(path);
  store.status_ = status;
  return store;
}

EquationStore EquationStore::Open(const platform::FileSystem& fs, std::u16string path) {
  const auto shut = [&](OpenStatus status) { return Shut(path, status); };
  bool exists = false;
  ResumeNext([&] { exists = fs.FileExists(path); });
  if (!exists) return shut(OpenStatus::kMissing);
  if (LogInUse(fs, path)) return shut(OpenStatus::kInUse);
  // Known by its size alone, before a byte of it is read.
  if (OverLimit(fs, path)) return shut(OpenStatus::kTooLarge);
  // A store that failed half-way is dropped whole, with what it had taken.
  try {
    EquationStore store = shut(OpenStatus::kOpen);
    store.db_ = platform::Database::Load(fs, path, platform::Database::Access::kReadOnly);
    store.rtfById_ = store.db_->Prepare("SELECT RTF FROM EQ WHERE rowid = ?1");
    store.BuildIndex();
    return store;
  } catch (const PlatformError&) {
  } catch (const std::bad_alloc&) {
    return shut(OpenStatus::kOutOfMemory);
  }
  return shut(OpenStatus::kUnreadable);
}

std::u16string EquationStore::OpenErrorMessage() const {
  switch (status_) {
    case OpenStatus::kInUse:
      return kMsgInUse;
    case OpenStatus::kTooLarge:
      return TooLargeMessage(path_);
    case OpenStatus::kOutOfMemory:
      return kMsgOutOfMemory;
    default:
      return u"无法打开方程式数据库：\r\n" + path_ + u"\r\n该文件不是本软件的方程式数据库，或已经损坏。";
  }
}

size_t EquationStore::Slot(uint64_t gram) const {
  const size_t mask = gramKeys_.size() - 1;
  size_t i = static_cast<size_t>((gram * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (gramKeys_[i] != kNoGram && gramKeys_[i] != gram) i = (i + 1) & mask;
  return i;
}

std::vector<uint32_t>& EquationStore::ListFor(uint64_t gram) {
  size_t i = Slot(gram);
  if (gramKeys_[i] == gram) return lists_[gramLists_[i]];
  if ((lists_.size() + 1) * 2 > gramKeys_.size()) {  // keep the table at most half full
    std::vector<uint64_t> keys(gramKeys_.size() * 2, kNoGram);
    std::vector<uint32_t> at(keys.size());
    std::swap(keys, gramKeys_);
    std::swap(at, gramLists_);
    for (size_t j = 0; j < keys.size(); ++j) {
      if (keys[j] == kNoGram) continue;
      const size_t k = Slot(keys[j]);
      gramKeys_[k] = keys[j];
      gramLists_[k] = at[j];
    }
    i = Slot(gram);
  }
  gramKeys_[i] = gram;
  gramLists_[i] = static_cast<uint32_t>(lists_.size());
  return lists_.emplace_back();
}

const std::vector<uint32_t>* EquationStore::Rows(uint64_t gram) const {
  if (gramKeys_.empty()) return nullptr;
  const size_t i = Slot(gram);
  return gramKeys_[i] == gram ? &lists_[gramLists_[i]] : nullptr;
}

// The rows a window can show: keyword text to find them by and an RTF document of a size a
// rich-text box takes at every keystroke. Keyword text as long is no equation's either, and would
// only swell the index.
constexpr char kShownRows[] =
    "typeof(\"关键字\") = 'text' AND trim(\"关键字\") <> '' AND length(\"关键字\") <= ?1 "
    "AND typeof(RTF) = 'text' AND length(RTF) <= ?1 AND substr(RTF, 1, 5) = '{\\rtf'";

void EquationStore::BuildIndex() {
  rowIds_.clear();
  textStart_.clear();
  text_.clear();
  lists_.clear();
  wholeExact_.clear();
  wholeFolded_.clear();
  gramKeys_.assign(1024, kNoGram);
  gramLists_.assign(1024, 0);
  auto rows =
      db_->Prepare(std::string("SELECT rowid, \"关键字\" FROM EQ WHERE ") + kShownRows + " ORDER BY rowid");
  rows.BindInt(1, static_cast<int64_t>(kMaxRtfChars));
  const auto note = [](RowList& list, uint32_t row) {
    if (list.empty() || list.back() != row) list.push_back(row);
  };
  while (rows.Step()) {
    const auto row = static_cast<uint32_t>(rowIds_.size());
    rowIds_.push_back(rows.ColumnInt(0));
    textStart_.push_back(static_cast<uint32_t>(text_.size()));
    // A space before the text: every word of it, the first too, follows a space.
    const std::u16string key = u" " + FoldWidth(rows.ColumnText(1));
    text_ += key;
    for (size_t i = 0; i < key.size(); ++i) {
      for (size_t n = 1; n <= 3 && i + n <= key.size(); ++n) note(ListFor(Gram(key, i, n)), row);
    }
    std::u16string words = key;
    for (auto& c : words)
      if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v') c = u' ';
    for (const auto& word : Split(words, u" ")) {
      for (const auto& f : WholeFormulas(word)) {
        note(wholeExact_[f], row);
        note(wholeFolded_[Fold(f)], row);
      }
    }
    IndexReactants(row, key);
  }
  textStart_.push_back(static_cast<uint32_t>(text_.size()));
}

void EquationStore::IndexReactants(uint32_t row, std::u16string_view text) {
  const auto note = [&](uint64_t key) {
    auto& list = ListFor(key);
    if (list.empty() || list.back() != row) list.push_back(row);
  };
  for (const auto word : ReactantWords(text)) {
    if (IsFormula(word))
      for (const auto f : WholeForms(word)) note(ReactantFormulaKey(f));
    for (size_t n = 1; n <= std::min<size_t>(word.size(), 3); ++n) note(ReactantStartKey(word, n));
  }
}

bool EquationStore::Walk(const std::vector<std::u16string>& keywords, bool folded,
                         const std::vector<const RowList*>& alsoIn,
                         const std::function<bool(uint32_t)>& visit) const {
  std::vector<Group> groups;
  for (const auto& k : keywords) {
    const size_t n = std::min<size_t>(k.size(), 3);
    for (size_t i = 0; i + n <= k.size(); ++i) {
      Group& g = groups.emplace_back();
      std::u16string run = k.substr(i, n);
      // Folded: the rows of every case of the run.
      std::vector<size_t> letters;
      for (size_t j = 0; folded && j < n; ++j)
        if (IsLatin(run[j])) letters.push_back(j);
      for (size_t mask = 0; mask < (size_t{1} << letters.size()); ++mask) {
        for (size_t b = 0; b < letters.size(); ++b) {
          const char16_t c = FoldLatin(run[letters[b]]);
          run[letters[b]] = mask & (size_t{1} << b) ? static_cast<char16_t>(c - 32) : c;
        }
        if (const RowList* rows = Rows(Gram(run, 0, n))) g.Add(rows);
      }
      if (g.lists.empty()) return false;
    }
  }
  for (const RowList* l : alsoIn) groups.emplace_back().Add(l);
  if (groups.empty()) {
    for (uint32_t row = 0; row < rowIds_.size(); ++row)
      if (visit(row)) return true;
    return true;
  }
  tarnwick::Walk(groups, visit);
  return true;
}

bool EquationStore::Holds(uint32_t row, const std::vector<std::u16string>& keywords, bool folded) const {
  const std::u16string_view text = RowText(row);
  return std::all_of(keywords.begin(), keywords.end(), [&](const std::u16string& k) {
    return folded ? ContainsFolded(text, k) : text.find(k) != std::u16string_view::npos;
  });
}

std::vector<int64_t> EquationStore::Find(const std::vector<std::u16string>& keywords, size_t limit) const {
  std::vector<int64_t> found;
  if (status_ != OpenStatus::kOpen || limit == 0) return found;

  // Typed keywords in the text's own form; an empty keyword holds for every row. Formulas are the
  // keywords with a Latin letter; the others (names, phrasings) have no letter case.
  std::vector<std::u16string> formulas, foldedFormulas, others, atWordStart;
  for (const auto& k : keywords) {
    std::u16string w(Trim(FoldWidth(k)));
    if (w.empty()) continue;
    if (IsFormula(w)) {
      foldedFormulas.push_back(Fold(w));
      formulas.push_back(std::move(w));
    } else {
      atWordStart.push_back(u" " + w);  // the text's words are separated by spaces
      others.push_back(std::move(w));
    }
  }

  // The rows where every formula stands whole, as typed and in any case (none when one of them
  // stands whole nowhere; every row when there is no formula).
  using Lists = std::optional<std::vector<const RowList*>>;
  const auto wholeLists = [&](const std::unordered_map<std::u16string, RowList>& index,
                              const std::vector<std::u16string>& list) {
    std::vector<const RowList*> lists;
    for (const auto& f : list) {
      const auto it = index.find(f);
      if (it == index.end()) return Lists();
      lists.push_back(&it->second);
    }
    return Lists(lists);
  };
  const Lists exact = wholeLists(wholeExact_, formulas), anyCase = wholeLists(wholeFolded_, foldedFormulas);
  const auto inAll = [](const Lists& lists, uint32_t row) {
    return lists && std::all_of(lists->begin(), lists->end(), [&](const RowList* l) { return In(*l, row); });
  };
  // A row's place: formulas whole before formulas inside longer ones, then names beginning a
  // word of the text before names inside a word ("钠" in "钠与水" before "氧化钠与水"), then the
  // typed case before another; each of the eight ranks in the library's order.
  const auto rank = [&](uint32_t row) {
    const bool whole = inAll(anyCase, row);
    const bool start = Holds(row, atWordStart, false);
    const bool sameCase = whole ? inAll(exact, row) : Holds(row, formulas, false);
    return (whole ? 0 : 4) + (start ? 0 : 2) + (sameCase ? 0 : 1);
  };
  // Before all of that, rows where every typed word names a reactant ("氯气 水" is chlorine with
  // water before the reactions that give both), looked for among the rows the reactants' index
  // gives for every word; the other rows follow, each once.
  std::optional<std::vector<const RowList*>> reactantLists(std::in_place);
  const auto reactantList = [&](uint64_t key) {
    const RowList* rows = Rows(key);
    if (!rows)
      reactantLists.reset();
    else if (reactantLists)
      reactantLists->push_back(rows);
  };
  for (const auto& f : foldedFormulas) reactantList(ReactantFormulaKey(f));
  for (const auto& n : others) reactantList(ReactantStartKey(n, std::min<size_t>(n.size(), 3)));
  for (int pass = reactantLists ? 0 : 1; pass < 2; ++pass) {
    const bool reactants = pass == 0;
    const size_t fromReactants = found.size();
    for (int r = 0; r < 8 && found.size() < limit; ++r) {
      const bool whole = r < 4, start = (r & 2) == 0, sameCase = (r & 1) == 0;
      if (!whole && formulas.empty()) break;   // without a formula every row is whole
      if (!start && others.empty()) continue;  // and without a name every row's names begin words
      const Lists& lists = sameCase ? exact : anyCase;
      if (whole && !lists) continue;
      // What a row of this rank must hold, looked up in the index.
      std::vector<std::u16string> need = start ? atWordStart : others;
      if (!whole) need.insert(need.end(), formulas.begin(), formulas.end());
      std::vector<const RowList*> alsoIn = whole ? *lists : std::vector<const RowList*>();
      if (reactants) alsoIn.insert(alsoIn.end(), reactantLists->begin(), reactantLists->end());
      Walk(need, !sameCase, alsoIn, [&](uint32_t row) {
        if (!Holds(row, foldedFormulas, true) || !Holds(row, others, false) || rank(row) != r) return false;
        const auto before = found.begin() + static_cast<ptrdiff_t>(fromReactants);
        if (reactants ? !NamesReactants(RowText(row), foldedFormulas, others)
                      : std::find(found.begin(), before, rowIds_[row]) != before)
          return false;
        found.push_back(rowIds_[row]);
        return found.size() == limit;
      });
    }
  }
  return found;
}

std::vector<int64_t> EquationStore::FindBySql(const std::vector<std::u16string>& keywords, size_t limit) {
  std::vector<int64_t> found;
  if (status_ != OpenStatus::kOpen) return found;
  // The text of the query depends on the number of keywords only; each keyword is bound.
  std::string sql = std::string("SELECT rowid FROM EQ WHERE ") + kShownRows;
  for (size_t i = 2; i <= keywords.size() + 1; ++i) {
    sql += " AND instr(lower(\"关键字\"), lower(?" + std::to_string(i) + ")) > 0";
  }
  sql += " ORDER BY rowid LIMIT ?" + std::to_string(keywords.size() + 2);
  auto query = db_->Prepare(sql);
  query.BindInt(1, static_cast<int64_t>(kMaxRtfChars));
  for (size_t i = 0; i < keywords.size(); ++i) query.BindText(static_cast<int>(i + 2), keywords[i]);
  query.BindInt(static_cast<int>(keywords.size() + 2), static_cast<int64_t>(limit));
  while (query.Step()) found.push_back(query.ColumnInt(0));
  return found;
}

std::u16string EquationStore::Rtf(int64_t rowId) {
  if (!rtfById_) return {};
  rtfById_->Reset();
  rtfById_->BindInt(1, rowId);
  return rtfById_->Step() ? rtfById_->ColumnText(0) : std::u16string();
}

std::u16string EquationStore::Keyword(int64_t rowId) {
  if (!db_) return {};
  auto query = db_->Prepare("SELECT \"关键字\" FROM EQ WHERE rowid = ?1");
  query.BindInt(1, rowId);
  return query.Step() ? query.ColumnText(0) : std::u16string();
}

std::vector<std::u16string> EquationStore::Search(const std::vector<std::u16string>& keywords) {
  std::vector<std::u16string> rtf;
  for (const int64_t id : Find(keywords)) rtf.push_back(Rtf(id));
  return rtf;
}

EquationStore::AddResult EquationStore::Add(platform::FileSystem& fs, std::u16string_view keyword,
                                            std::u16string_view rtf) {
  const auto blank = [](std::u16string_view s) {
    return s.find_first_not_of(u" \r\n\t\v") == std::u16string_view::npos;
  };
  if (blank(rtf)) return AddResult::kNothingToSave;
  if (blank(keyword)) return AddResult::kNoKeyword;
  if (LogInUse(fs, path_)) return AddResult::kInUse;
  if (OverLimit(fs, path_)) return AddResult::kTooLarge;
  try {
    auto db = platform::Database::Load(fs, path_);
    auto same = db.Prepare("SELECT count(*) FROM EQ WHERE \"关键字\" = ?1");
    same.BindText(1, keyword);
    if (same.Step() && same.ColumnInt(0) > 0) return AddResult::kDuplicate;
    // Replacing a read-only file fails in the rename, after all the work: said by name instead.
    if (fs.GetAttributes(path_) & platform::kAttrReadOnly) return AddResult::kReadOnly;
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    insert.BindText(1, keyword).BindText(2, rtf);
    insert.Step();
    db.Save(fs, path_);
    // From now on this store answers from the file as saved; the old copy goes first.
    rtfById_.reset();
    db_ = std::move(db);
  } catch (const PlatformError&) {
    return AddResult::kFailed;
  } catch (const std::bad_alloc&) {
    return AddResult::kOutOfMemory;
  }
  // The row is in the file whatever happens now; a store that cannot index it is shut and the
  // next opening reads the file again.
  try {
    rtfById_ = db_->Prepare("SELECT RTF FROM EQ WHERE rowid = ?1");
    BuildIndex();
    status_ = OpenStatus::kOpen;
  } catch (const std::exception&) {
    Drop(OpenStatus::kOutOfMemory);
  }
  return AddResult::kAdded;
}

void EquationStore::Drop(OpenStatus status) {
  rtfById_.reset();
  db_.reset();
  rowIds_ = {};
  textStart_ = {};
  text_ = {};
  gramKeys_ = {};
  gramLists_ = {};
  lists_ = {};
  wholeExact_ = {};
  wholeFolded_ = {};
  status_ = status;
}

void EquationStore::CreateEmpty(platform::FileSystem& fs, std::u16string_view path) {
  platform::Database db;
  db.Execute(kSchema);
  db.Save(fs, path);
}

}  // namespace tarnwick
