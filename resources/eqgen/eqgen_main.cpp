// Builds the equation library from the readable table: eqgen <table.txt> <vleq.db>.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "platform/database.h"
#include "resources/eqgen/EquationTable.h"
#include "services/EquationStore.h"

using namespace tarnwick;

// Returns 2 for bad usage or an unreadable table, 1 for parse, database or write errors, and 0 on
// success.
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
  // Reads the whole file as bytes into one string, so ParseTable gets the text unchanged.
  text << in.rdbuf();
  const auto table = eqtable::ParseTable(text.str());
  for (const auto& e : table.errors) std::cerr << argv[1] << ":" << e.line << ": " << e.message << "\n";
  // Every parse error is reported with its line before any database is built, and any one of them
  // stops the run.
  if (!table.errors.empty()) return 1;
  try {
    platform::Database db;
    db.Execute(EquationStore::kSchema);
    // All inserts share one transaction, which is committed once after the loop.
    db.Execute("BEGIN");
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    for (const auto& eq : table.equations) {
      // Resetting before binding lets the one prepared statement be reused for each equation.
      insert.Reset();
      insert.BindText(1, eqtable::KeywordText(eq)).BindText(2, FromUtf8(eqtable::RtfDocument(eq)));
      insert.Step();
    }
    db.Execute("COMMIT");
    // The output file is opened only after COMMIT and Serialize, so a thrown PlatformError leaves
    // it unwritten.
    const std::string bytes = db.Serialize();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "eqgen: cannot write " << argv[2] << "\n";
      std::remove(argv[2]);  // no half-written library for the next build to take as made
      return 1;
    }
  } catch (const PlatformError& e) {
    std::cerr << "eqgen: " << e.what() << "\n";
    return 1;
  }
  std::cout << "eqgen: " << table.equations.size() << " equations\n";
  return 0;
}
