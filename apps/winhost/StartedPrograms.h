#pragma once
// What the add-in started: the help viewer (hh.exe beside the host, which the system finds first,
// is the host again) and the addresses the shell was asked to open (the prefix's handler of http
// addresses is the host with --opened) write a line each to one file, which the host reads.
#include <string>
#include <utility>
#include <vector>

namespace tarnwick::winhost {

std::wstring StartedFile();
void RecordStarted(const std::wstring& what, const std::wstring& line);
// The lines RecordStarted wrote: what ("run" or "open") and its command line or address.
std::vector<std::pair<std::u16string, std::u16string>> Started();

}  // namespace tarnwick::winhost
