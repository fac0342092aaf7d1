#pragma once
// The equation library: table EQ of an SQLite file, one row per equation with its keyword text
// (`关键字`) and its rich text (`RTF`, a whole RTF document). The search and entry windows go
// through this class only; every value reaches SQL as a bound parameter.
//
// A store is opened once per window: the file is loaded into memory and the keywords are indexed
// by their runs of one to three characters and by the formulas standing whole in them, so that a
// keystroke's query touches only the rows that can match.
//
// Keywords and keyword text are compared with full-width letters and digits (as an input method
// types them) taken as their ASCII forms and Latin letters without regard to case. Matching rows
// where every keyword names a reactant (a formula standing whole for one, a name beginning one of
// the reactants' words that the keyword text lists before a second sign) come before the others.
// Within each of the two, first those where every formula keyword (one with a Latin letter)
// stands as a whole formula of the row ("Na" in "2Na"), then those where one only lies inside a
// longer formula ("Na" in "Na2O"); within each, rows where every other keyword begins a word of
// the text ("钠与水" in "钠与水反应") before rows where one lies inside a word ("氧化钠与水反应");
// within each, rows matching in the typed case before rows matching only with case folded (CO
// and Co, NO and No stay apart); then the library's own order. A row with no keyword text, no
// RTF or an RTF over kMaxRtfChars is left out: it can only show as an empty or frozen box.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/database.h"
#include "platform/files.h"

namespace tarnwick {

class clsXML;

class EquationStore {
 public:
  static constexpr char16_t kDefaultFileName[] = u"vleq.db";
  // What the settings window shows, and may store, for the default library.
  static constexpr char16_t kDefaultAddress[] = u"默认";
  static constexpr size_t kMaxResults = 10;
  // The largest equation the windows take, in characters of RTF (1 MB).
  static constexpr size_t kMaxRtfChars = 1 << 20;

  // Messages of the entry window (title "温馨提示").
  static constexpr char16_t kMsgDuplicate[] = u"数据库已经存在本条方程式，不能重复保存！";
  static constexpr char16_t kMsgSaved[] = u"方程式保存成功！";
  // Saved while Config.XML could not be read, so her own library was not known.
  static constexpr char16_t kMsgSavedToDefault[] =
      u"方程式保存成功！\n配置文件无法读取，方程式已存入默认数据库。";
  static constexpr char16_t kMsgSaveFailed[] = u"方程式保存发生意外，请稍后再试！";
  static constexpr char16_t kMsgNothingToSave[] = u"没有可保存的内容，请先在文档中选中方程式。";
  static constexpr char16_t kMsgTooLarge[] = u"选中的内容超过1 MB，不能作为方程式保存。请只选中一个方程式。";
  static constexpr char16_t kMsgNoKeyword[] = u"关键词为空，请输入关键词后再添加。";
  // A log with content beside the file holds rows the file lacks: another program has it open.
  // The library file carries the read-only attribute: its name follows.
  static constexpr char16_t kMsgReadOnly[] =
      u"方程式数据库是只读文件，不能添加方程式。请去掉该文件的“只读”属性后再试：";
  static constexpr char16_t kMsgInUse[] = u"方程式数据库正被其他程序使用，请关闭该程序后再试。";
  // Memory ran out while the library was read, searched or written (a 32-bit Word has little).
  static constexpr char16_t kMsgOutOfMemory[] =
      u"内存不足，方程式数据库的操作没有完成，数据库保持原样。请关闭一些文档或程序后再试。";

  // The largest library read: the whole file is held in memory while a window uses it, which a
  // 32-bit Word cannot afford for much more. The shipped one is under 1 MB, 20,000 rows under 20.
  static constexpr uint64_t kMaxLibraryBytes = uint64_t{256} << 20;

  enum class OpenStatus {
    kOpen,         // loaded and indexed
    kMissing,      // no file: every query finds nothing, nothing can be added
    kUnreadable,   // a file that is not an equation library: the window says so and does not open
    kInUse,        // a WAL log with content stands beside it: the window says so and does not open
    kTooLarge,     // over kMaxLibraryBytes: not read; the window says so and does not open
    kOutOfMemory,  // memory ran out while it was read: the window says so and does not open
  };
  enum class AddResult {
    kAdded,
    kDuplicate,
    kNothingToSave,
    kNoKeyword,
    kInUse,
    kReadOnly,
    kTooLarge,
    kOutOfMemory,
    kFailed
  };

  // An address as read, without the white space around it (tabs, line breaks, no-break and
  // full-width spaces ...) that one pasted from elsewhere may bring.
  static std::u16string_view TrimAddress(std::u16string_view address);
  // An address that names the default library: none, white space only, or "默认" with white space
  // around it.
  static bool IsDefaultAddress(std::u16string_view address);
  // The library's file: the Address of Config.XML element 1006, trimmed, when it names an existing
  // file, otherwise vleq.db in the add-in folder (a missing Address and IsDefaultAddress name it).
  // `xmlConfig` may be null; a failing lookup counts as an empty address. Config.XML changed by
  // another program since it was read is read again first; one broken meanwhile gives the address
  // read last.
  static std::u16string EquationDbPath(const platform::FileSystem& fs, clsXML* xmlConfig,
                                       std::u16string_view sAppPath);
  // The same, saying when a configured address was passed over because nothing is there (a share
  // that cannot be reached): the search then reads the default library and says so, 添加 refuses.
  struct Location {
    std::u16string path;
    std::u16string unreachable;  // the configured library that was not found, or empty
    // Config.XML could not be read and held no address: the default library, as nothing else is
    // known.
    bool configUnread = false;
  };
  static Location Locate(const platform::FileSystem& fs, clsXML* xmlConfig, std::u16string_view sAppPath);
  static std::u16string UnreachableSearchMessage(std::u16string_view configured);
  static std::u16string UnreachableAddMessage(std::u16string_view configured);
  // The log SQLite keeps beside a library in WAL mode holds rows not yet in the file.
  static bool LogInUse(const platform::FileSystem& fs, std::u16string_view path);
  // An address as the add-in takes it: a relative one counts from the add-in folder, a
  // root-relative one ("\data\vleq.db") from the add-in folder's drive. Empty stays empty.
  static std::u16string ResolveAddress(std::u16string_view address, std::u16string_view sAppPath);
  // The message the search shows once per Word session when the library is missing.
  static std::u16string MissingMessage(std::u16string_view path);
  static std::u16string TooLargeMessage(std::u16string_view path);

  // The keyword list of the text typed after the search window opened: "+", "＋" and the
  // ideographic space separate like spaces, every single space splits (so two in a row give an
  // empty keyword, which matches every row), and each keyword is trimmed.
  static std::vector<std::u16string> SplitKeywords(std::u16string_view typed);

  static EquationStore Open(const platform::FileSystem& fs, std::u16string path);

  EquationStore(EquationStore&&) = default;
  // Not assignable: its statement must go before the database it reads, which a member-wise
  // assignment does the other way round.
  EquationStore& operator=(EquationStore&&) = delete;

  OpenStatus status() const { return status_; }
  // A file that is there but cannot be used now: the windows say OpenErrorMessage and stay shut.
  bool KeepsWindowsShut() const { return status_ != OpenStatus::kOpen && status_ != OpenStatus::kMissing; }
  const std::u16string& path() const { return path_; }
  // For the statuses that keep the window shut: the message it shows instead.
  std::u16string OpenErrorMessage() const;
  size_t RowCount() const { return rowIds_.size(); }

  // The rows whose keyword text holds every keyword, in the order above, at most `limit`: their
  // row ids.
  std::vector<int64_t> Find(const std::vector<std::u16string>& keywords, size_t limit = kMaxResults) const;
  // The matching rows from SQL alone (a scan, Latin letters folded, in table order), kept as the
  // reference the index must agree with on which rows match.
  std::vector<int64_t> FindBySql(const std::vector<std::u16string>& keywords, size_t limit = kMaxResults);
  std::u16string Rtf(int64_t rowId);
  std::u16string Keyword(int64_t rowId);
  // One keystroke: the RTF of up to ten matching rows.
  std::vector<std::u16string> Search(const std::vector<std::u16string>& keywords);

  // Adds a row unless one with exactly the same keyword text exists (letter case counts: CO and
  // Co are different substances). The file is read afresh and replaced whole, so rows added by
  // anyone since this store opened are kept; on any failure the file stays as it was. Nothing is
  // written while another program holds the library's log (kInUse), to a read-only file
  // (kReadOnly) or to a file grown over kMaxLibraryBytes (kTooLarge).
  AddResult Add(platform::FileSystem& fs, std::u16string_view keyword, std::u16string_view rtf);

  // A new, empty library file (used by the generator and by tests).
  static void CreateEmpty(platform::FileSystem& fs, std::u16string_view path);
  static constexpr char kSchema[] =
      "CREATE TABLE EQ (ID INTEGER PRIMARY KEY, \"关键字\" TEXT NOT NULL, RTF TEXT NOT NULL)";

 private:
  EquationStore() = default;
  // A store holding nothing, in a status that keeps the windows shut or empty.
  static EquationStore Shut(std::u16string path, OpenStatus status);
  // Lets go of the file and the index.
  void Drop(OpenStatus status);
  void BuildIndex();

  OpenStatus status_ = OpenStatus::kMissing;
  std::u16string path_;
  std::optional<platform::Database> db_;
  std::optional<platform::Statement> rtfById_;

  using RowList = std::vector<uint32_t>;

  // Row i of the index: its row id and its keyword text with full-width forms made ASCII (letter
  // case kept).
  std::vector<int64_t> rowIds_;
  std::vector<uint32_t> textStart_;  // into text_; one more entry than rows
  std::u16string text_;
  // Rows (ascending indexes) holding a run of one to three characters, in its case: an open
  // addressing table from the run to its list, built once per opening.
  static constexpr uint64_t kNoGram = ~uint64_t{0};
  std::vector<uint64_t> gramKeys_;
  std::vector<uint32_t> gramLists_;
  std::vector<std::vector<uint32_t>> lists_;
  size_t Slot(uint64_t gram) const;
  std::vector<uint32_t>& ListFor(uint64_t gram);
  const std::vector<uint32_t>* Rows(uint64_t gram) const;
  // Rows holding each whole formula, as written and with Latin letters in small case.
  std::unordered_map<std::u16string, RowList> wholeExact_, wholeFolded_;
  // Rows by their reactants, in the table of runs under keys of their own: a formula standing
  // whole for one (its hash, Latin letters in any case), and the first one, two and three
  // characters of each reactant word. Rows that can name only reactants are looked for among
  // these; the row's own words decide.
  void IndexReactants(uint32_t row, std::u16string_view text);

  std::u16string_view RowText(uint32_t row) const {
    return {text_.data() + textStart_[row], textStart_[row + 1] - textStart_[row]};
  }
  // Visits, in ascending order until `visit` says it has enough, the rows that can hold every
  // keyword (folded: in any case) and are in every list of `alsoIn`. False when a keyword's run
  // of characters is nowhere.
  bool Walk(const std::vector<std::u16string>& keywords, bool folded,
            const std::vector<const RowList*>& alsoIn, const std::function<bool(uint32_t)>& visit) const;
  // The row's text holds every keyword (folded: keywords in small letters, the text in any case).
  bool Holds(uint32_t row, const std::vector<std::u16string>& keywords, bool folded) const;
};

}  // namespace tarnwick
