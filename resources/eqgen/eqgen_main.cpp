// Builds the equation library from the readable table: eqgen <table.txt> <vleq.db>.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "platform/database.h"
#include "resources/eqgen/EquationTable.h"
#include "services/EquationStore.h"

namespace {

using namespace tarnwick;

// The host's own files, for this build tool only: the two paths it is given are host paths.
class HostFiles final : public platform::FileSystem {
 public:
  static std::filesystem::path P(std::u16string_view p) { return std::filesystem::path(ToUtf8(p)); }
  bool FileExists(std::u16string_view path) const override {
    return std::filesystem::is_regular_file(P(path));
  }
  bool FolderExists(std::u16string_view path) const override {
    return std::filesystem::is_directory(P(path));
  }
  std::string ReadBytes(std::u16string_view path) const override {
    std::ifstream in(P(path), std::ios::binary);
    if (!in) throw PlatformError(kErrFileNotFound, "cannot read " + ToUtf8(path));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteBytes(std::u16string_view path, std::string_view bytes) override {
    std::ofstream out(P(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PlatformError(kErrPathAccess, "cannot write " + ToUtf8(path));
  }
  void AppendBytes(std::u16string_view, std::string_view) override { Unused(); }
  void DeleteFile(std::u16string_view path) override { std::filesystem::remove(P(path)); }
  void RenameFile(std::u16string_view from, std::u16string_view to) override {
    std::filesystem::rename(P(from), P(to));
  }
  void CopyFile(std::u16string_view, std::u16string_view, bool) override { Unused(); }
  void CreateFolder(std::u16string_view path) override { std::filesystem::create_directories(P(path)); }
  std::vector<std::u16string> ListFolder(std::u16string_view) const override { Unused(); }

 private:
  [[noreturn]] static void Unused() { throw PlatformError(kErrInvalidArgument, "not used by the generator"); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: eqgen <table.txt> <vleq.db>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "eqgen: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto table = eqtable::ParseTable(text.str());
  for (const auto& e : table.errors) std::cerr << argv[1] << ":" << e.line << ": " << e.message << "\n";
  if (!table.errors.empty()) return 1;
  try {
    platform::Database db;
    db.Execute(EquationStore::kSchema);
    db.Execute("BEGIN");
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    for (const auto& eq : table.equations) {
      insert.Reset();
      insert.BindText(1, eqtable::KeywordText(eq)).BindText(2, FromUtf8(eqtable::RtfDocument(eq)));
      insert.Step();
    }
    db.Execute("COMMIT");
    HostFiles files;
    db.Save(files, FromUtf8(argv[2]));
  } catch (const PlatformError& e) {
    std::cerr << "eqgen: " << e.what() << "\n";
    return 1;
  }
  std::cout << "eqgen: " << table.equations.size() << " equations\n";
  return 0;
}
