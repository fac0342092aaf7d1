#pragma once
// The web as a session script answers it on Windows.
// Sockets before the other Windows headers, which would bring in the older socket header.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <map>
#include <optional>
#include <string>

#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

// What the script answers the add-in's web fetches with: a proxy on the loopback, which WinHTTP is
// pointed to for the run (a machine's proxy setting is where WinHTTP looks by itself), answers
// each address with the body the script gave, or closes the connection as a host that cannot be
// reached.
class ScriptWeb {
 public:
  ScriptWeb() { InitializeSRWLock(&lock_); }
  ~ScriptWeb();
  ScriptWeb(const ScriptWeb&) = delete;
  ScriptWeb& operator=(const ScriptWeb&) = delete;

  // The next request for `url` gets `body`; none: the host cannot be reached. A ScriptError when
  // the machine lets no proxy run.
  void Answer(std::u16string url, std::optional<std::string> body);

 private:
  static constexpr wchar_t kSettingsKey[] =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
  static constexpr wchar_t kSettingsValue[] = L"WinHttpSettings";

  // The proxy listening and WinHTTP pointed to it, once; false when the machine lets neither be.
  bool Start();

  static DWORD WINAPI Serve(void* self);

  SOCKET listener_ = INVALID_SOCKET;
  HANDLE thread_ = nullptr;
  SRWLOCK lock_;
  std::map<std::u16string, std::optional<std::string>> answers_;
};

}  // namespace tarnwick::winhost
