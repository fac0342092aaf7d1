#pragma once
// An SQLite database reached only through prepared statements with bound values. The whole file
// is read through the FileSystem into memory and written back whole (to a temporary file that
// then replaces the original), so Windows paths resolve as every other file of the add-in does
// and a failed save leaves the file as it was. Meant for small files such as the equation
// library. Every failure is a PlatformError, but memory running out, which is std::bad_alloc.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarnwick::platform {

class Database;

// One prepared statement. Parameters are numbered from 1 as SQLite numbers them; columns from 0.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& BindText(int index, std::u16string_view value);
  Statement& BindInt(int index, int64_t value);

  // True while a row is available; false when the statement is done.
  bool Step();
  // Back to the start, keeping the bound values (ready to be bound again).
  void Reset();

  std::u16string ColumnText(int column) const;
  int64_t ColumnInt(int column) const;

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void Check(int rc) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  // An empty database in memory.
  Database();
  // kReadOnly reads the database where the file's bytes were read to, so the file is held in
  // memory once (writes fail); kReadWrite copies it for SQLite to grow.
  enum class Access { kReadOnly, kReadWrite };
  // The database held by a file: kErrFileNotFound when there is none, kErrInvalidArgument when
  // the file is not an SQLite database. A file in WAL mode is read without its log (the caller
  // sees to it that none stands beside it) and saved in the ordinary mode.
  static Database Load(const FileSystem& fs, std::u16string_view path, Access access = Access::kReadWrite);

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Writes the whole database to `path`, through a temporary file beside it.
  void Save(FileSystem& fs, std::u16string_view path) const;
  // The bytes of the database file.
  std::string Serialize() const;

  // `sql` is fixed program text; values always go in through the Bind members.
  Statement Prepare(std::string_view sql);
  // Runs fixed statements without parameters (schema, BEGIN, COMMIT).
  void Execute(std::string_view sql);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
  // The file's bytes a read-only database is read from; closed before they go.
  std::unique_ptr<std::string> bytes_;
};

}  // namespace tarnwick::platform
