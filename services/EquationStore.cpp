#include "services/EquationStore.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "services/clsXML.h"

namespace tarnwick {

namespace {

// Only Latin letters are compared without regard to case, as SQLite's lower() does.
char16_t FoldLatin(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

std::u16string Fold(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = FoldLatin(c);
  return out;
}

// One to three adjacent characters: their count above the 48 bits of the characters.
uint64_t Gram(std::u16string_view s, size_t at, size_t n) {
  uint64_t g = n;
  for (size_t i = 0; i < n; ++i) g = (g << 16) | s[at + i];
  return g;
}

bool IsAbsolutePath(std::u16string_view p) {
  return (!p.empty() && p[0] == u'\\') || (p.size() >= 2 && p[1] == u':');
}

}  // namespace

std::u16string EquationStore::EquationDbPath(const platform::FileSystem& fs, clsXML* xmlConfig,
                                             std::u16string_view sAppPath) {
  std::u16string address;
  if (xmlConfig) {
    ResumeNext([&] {
      if (auto v = xmlConfig->GetNodeAttr(u"1006", u"Address")) address = *v;
    });
  }
  if (!address.empty()) {
    if (!IsAbsolutePath(address)) address = std::u16string(sAppPath) + address;
    bool exists = false;
    ResumeNext([&] { exists = fs.FileExists(address); });
    if (exists) return address;
  }
  return std::u16string(sAppPath) + kDefaultFileName;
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

EquationStore EquationStore::Open(const platform::FileSystem& fs, std::u16string path) {
  EquationStore store;
  store.path_ = std::move(path);
  bool exists = false;
  ResumeNext([&] { exists = fs.FileExists(store.path_); });
  if (!exists) return store;
  try {
    store.db_ = platform::Database::Load(fs, store.path_);
    store.rtfById_ = store.db_->Prepare("SELECT RTF FROM EQ WHERE rowid = ?1");
    store.BuildIndex();
    store.status_ = OpenStatus::kOpen;
  } catch (const PlatformError&) {
    store.rtfById_.reset();
    store.db_.reset();
    store.rowIds_.clear();
    store.status_ = OpenStatus::kUnreadable;
  }
  return store;
}

std::u16string EquationStore::OpenErrorMessage() const {
  return u"无法打开方程式数据库：\r\n" + path_ + u"\r\n该文件不是本软件的方程式数据库，或已经损坏。";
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

void EquationStore::BuildIndex() {
  rowIds_.clear();
  textStart_.clear();
  text_.clear();
  lists_.clear();
  gramKeys_.assign(1024, kNoGram);
  gramLists_.assign(1024, 0);
  auto rows = db_->Prepare("SELECT rowid, \"关键字\" FROM EQ WHERE \"关键字\" IS NOT NULL ORDER BY rowid");
  while (rows.Step()) {
    const auto row = static_cast<uint32_t>(rowIds_.size());
    rowIds_.push_back(rows.ColumnInt(0));
    textStart_.push_back(static_cast<uint32_t>(text_.size()));
    const std::u16string key = Fold(rows.ColumnText(1));
    text_ += key;
    for (size_t i = 0; i < key.size(); ++i) {
      for (size_t n = 1; n <= 3 && i + n <= key.size(); ++n) {
        auto& list = ListFor(Gram(key, i, n));
        if (list.empty() || list.back() != row) list.push_back(row);
      }
    }
  }
  textStart_.push_back(static_cast<uint32_t>(text_.size()));
}

std::vector<int64_t> EquationStore::Find(const std::vector<std::u16string>& keywords, size_t limit) const {
  std::vector<int64_t> found;
  if (status_ != OpenStatus::kOpen || limit == 0) return found;

  std::vector<std::u16string> folded;
  for (const auto& k : keywords) {
    if (!k.empty()) folded.push_back(Fold(k));  // an empty keyword holds for every row
  }
  // Every row that matches holds each run of three characters of each keyword (or the whole
  // keyword when it is shorter).
  std::vector<const std::vector<uint32_t>*> lists;
  for (const auto& k : folded) {
    const size_t n = std::min<size_t>(k.size(), 3);
    for (size_t i = 0; i + n <= k.size(); ++i) {
      const auto* rows = Rows(Gram(k, i, n));
      if (!rows) return found;
      lists.push_back(rows);
    }
  }
  std::sort(lists.begin(), lists.end(), [](auto* a, auto* b) { return a->size() < b->size(); });
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());

  const auto matches = [&](uint32_t row) {
    const std::u16string_view text(text_.data() + textStart_[row], textStart_[row + 1] - textStart_[row]);
    return std::all_of(folded.begin(), folded.end(),
                       [&](const auto& k) { return text.find(k) != text.npos; });
  };

  if (lists.empty()) {
    for (uint32_t row = 0; row < rowIds_.size() && found.size() < limit; ++row) found.push_back(rowIds_[row]);
    return found;
  }
  // Walk the shortest list; the others only move forward, so each is passed once at most.
  std::vector<std::vector<uint32_t>::const_iterator> cursor;
  for (auto* l : lists) cursor.push_back(l->begin());
  for (const uint32_t row : *lists[0]) {
    bool all = true;
    for (size_t j = 1; j < lists.size(); ++j) {
      auto& c = cursor[j];
      c = std::lower_bound(c, lists[j]->end(), row);
      if (c == lists[j]->end()) return found;
      if (*c != row) {
        all = false;
        break;
      }
    }
    if (all && matches(row)) {
      found.push_back(rowIds_[row]);
      if (found.size() == limit) break;
    }
  }
  return found;
}

std::vector<int64_t> EquationStore::FindBySql(const std::vector<std::u16string>& keywords, size_t limit) {
  std::vector<int64_t> found;
  if (status_ != OpenStatus::kOpen) return found;
  // The text of the query depends on the number of keywords only; each keyword is bound.
  std::string sql = "SELECT rowid FROM EQ WHERE 1=1";
  for (size_t i = 1; i <= keywords.size(); ++i) {
    sql += " AND instr(lower(\"关键字\"), lower(?" + std::to_string(i) + ")) > 0";
  }
  sql += " ORDER BY rowid LIMIT ?" + std::to_string(keywords.size() + 1);
  auto query = db_->Prepare(sql);
  for (size_t i = 0; i < keywords.size(); ++i) query.BindText(static_cast<int>(i + 1), keywords[i]);
  query.BindInt(static_cast<int>(keywords.size() + 1), static_cast<int64_t>(limit));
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
  if (blank(keyword) || blank(rtf)) return AddResult::kNothingToSave;
  try {
    auto db = platform::Database::Load(fs, path_);
    auto same = db.Prepare("SELECT count(*) FROM EQ WHERE \"关键字\" = ?1");
    same.BindText(1, keyword);
    if (same.Step() && same.ColumnInt(0) > 0) return AddResult::kDuplicate;
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    insert.BindText(1, keyword).BindText(2, rtf);
    insert.Step();
    db.Save(fs, path_);
    // From now on this store answers from the file as saved.
    rtfById_.reset();
    db_ = std::move(db);
    rtfById_ = db_->Prepare("SELECT RTF FROM EQ WHERE rowid = ?1");
    BuildIndex();
    status_ = OpenStatus::kOpen;
    return AddResult::kAdded;
  } catch (const PlatformError&) {
    return AddResult::kFailed;
  }
}

void EquationStore::CreateEmpty(platform::FileSystem& fs, std::u16string_view path) {
  platform::Database db;
  db.Execute(kSchema);
  db.Save(fs, path);
}

}  // namespace tarnwick
