// The main of the Windows test programs: GoogleTest's run, then one line that CI reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/text.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace {

// Started by the process tests: writes the arguments after the file name, one a line, to that
// file, and ends with 7.
int EchoArguments() {
  const auto args = tarnwick::win32::SplitCommandLine(tarnwick::win32::Narrow16(GetCommandLineW()));
  if (args.size() < 3) return 2;
  std::u16string text;
  for (size_t i = 3; i < args.size(); ++i) text += args[i] + u"\n";
  tarnwick::win32::Win32FileSystem().WriteBytes(args[2], tarnwick::ToUtf8(text));
  return 7;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--echo-args") return EchoArguments();
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  const auto* unit = ::testing::UnitTest::GetInstance();
  std::printf("%d passed, %d failed\n", unit->successful_test_count(), unit->failed_test_count());
  return rc != 0 || unit->failed_test_count() != 0 || unit->successful_test_count() == 0 ? 1 : 0;
}
