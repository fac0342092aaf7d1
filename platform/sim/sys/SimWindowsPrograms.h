#pragma once
// The system programs of the simulated machine that the add-in and its uninstall program start:
// regsvr32 (in System32, SysWOW64 and Sysnative) and the command interpreter cmd, which runs batch files.
#include "platform/codepage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimSystem.h"

namespace tarnwick::sim {

inline constexpr char16_t kSimSystemRoot[] = u"C:\\Windows";

// Sets SystemRoot and ComSpec (unless set), puts the programs' files in place and lets the
// machine's processes run them; the processes take `files` for the files their programs use.
void InstallWindowsPrograms(SimSystem& sys, SimFileSystem& files, const platform::CodePage& codePage);

// regsvr32 [/u] [/s] [/n] [/i] LIBRARY: loads a library that the machine's processes know and
// calls its DllRegisterServer or DllUnregisterServer. Exit codes as regsvr32's: 0 success,
// 1 bad arguments, 3 the library cannot be loaded (no such file, or not a library), 4 no such
// entry point, 5 the entry point failed. It shows no message (as with /s).
std::unique_ptr<SimProgram> MakeRegsvr32(const SimProgramStart& start, SimProcesses& processes,
                                         const SimFileSystem& files);

// cmd /c FILE.bat [ARGS] or cmd /c COMMAND: the few commands batch files of this system use,
// line by line: @, echo, rem, labels and goto (goto :eof), set and set /a (=, += and -= with a
// number or a variable), if [/i] [not] exist / errorlevel / == / equ neq lss leq gtr geq, del
// and erase (/f /q, wildcards; hidden and system files are not matched, read-only ones only
// with /f), rd and rmdir (/s /q), ping -n N and timeout /t N (the batch waits for the next
// round of the machine), exit [/b] [N]. %% is a percent sign, %0 to %9 the batch's arguments,
// %~f0 its full path, %~dp0 its folder, %NAME% a variable; redirections (>nul, 2>nul, 2>&1) are
// dropped. As cmd does, a batch file that has deleted itself ends after that line; an unknown
// command sets errorlevel 9009 and the batch goes on.
std::unique_ptr<SimProgram> MakeCmd(const SimProgramStart& start, SimFileSystem& files,
                                    const platform::CodePage& codePage);

}  // namespace tarnwick::sim
