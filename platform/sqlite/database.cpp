#include "platform/database.h"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <utility>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::platform {

namespace {

[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view what) {
  if ((rc & 0xff) == SQLITE_NOMEM) throw std::bad_alloc();
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  const int32_t code = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT  ? kErrInvalidArgument
                       : primary == SQLITE_READONLY || primary == SQLITE_PERM ? kErrPermissionDenied
                                                                              : kErrPathAccess;
  throw PlatformError(code, message);
}

sqlite3* OpenMemory() {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    Fail(nullptr, rc, "cannot open a database");
  }
  return db;
}

}  // namespace

// ---- Statement

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Check(int rc) const {
  if (rc != SQLITE_OK) Fail(db_, rc, "statement failed");
}

Statement& Statement::BindText(int index, std::u16string_view value) {
  const std::string utf8 = ToUtf8(value);
  Check(sqlite3_bind_text64(stmt_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::BindInt(int index, int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, rc, "statement failed");
}

void Statement::Reset() { sqlite3_reset(stmt_); }

std::u16string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return FromUtf8(std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))));
}

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

// ---- Database

Database::Database() : db_(OpenMemory()) {}

Database Database::Load(const FileSystem& fs, std::u16string_view path, Access access) {
  auto bytes = std::make_unique<std::string>(fs.ReadBytes(path));
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  if (bytes->size() < 512 || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0)
    throw PlatformError(kErrInvalidArgument, "not an SQLite database: " + ToUtf8(path));
  Database result(OpenMemory());
  const size_t size = bytes->size();
  unsigned char* data = reinterpret_cast<unsigned char*>(bytes->data());
  unsigned flags = SQLITE_DESERIALIZE_READONLY;
  if (access == Access::kReadWrite) {
    // SQLite grows a database it may write in a block of its own; the file's bytes are held once
    // from here on, not twice.
    data = static_cast<unsigned char*>(sqlite3_malloc64(size));
    if (!data) throw std::bad_alloc();
    std::memcpy(data, bytes->data(), size);
    bytes.reset();
    flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE;
  }
  // A file another tool left in WAL mode (write and read versions 2) holds all its rows once its
  // log is checkpointed; read in memory it is an ordinary file, and is saved as one.
  if (data[18] == 2 && data[19] == 2) data[18] = data[19] = 1;
  const int rc = sqlite3_deserialize(result.db_, "main", data, static_cast<sqlite3_int64>(size),
                                     static_cast<sqlite3_int64>(size), flags);
  if (rc != SQLITE_OK) Fail(result.db_, rc, "cannot load " + ToUtf8(path));
  // Read in place: kept as long as the connection is.
  result.bytes_ = std::move(bytes);
  // The header alone proves little: read the schema, which fails on a damaged file.
  auto check = result.Prepare("SELECT count(*) FROM sqlite_schema");
  check.Step();
  return result;
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), bytes_(std::move(other.bytes_)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
    bytes_ = std::move(other.bytes_);
  }
  return *this;
}

Database::~Database() { sqlite3_close_v2(db_); }

std::string Database::Serialize() const {
  sqlite3_int64 size = 0;
  unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
  if (!data) throw PlatformError(kErrPathAccess, "cannot serialise the database");
  std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  sqlite3_free(data);
  return bytes;
}

void Database::Save(FileSystem& fs, std::u16string_view path) const {
  // A loaded database lies in one block that can be written as it is, without two more copies.
  sqlite3_int64 size = 0;
  if (const unsigned char* data = sqlite3_serialize(db_, "main", &size, SQLITE_SERIALIZE_NOCOPY)) {
    ReplaceFileBytes(fs, path,
                     std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(size)));
    return;
  }
  ReplaceFileBytes(fs, path, Serialize());
}

Statement Database::Prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, "cannot prepare a statement");
  return Statement(db_, stmt);
}

void Database::Execute(std::string_view sql) {
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, "statement failed");
}

}  // namespace tarnwick::platform
