#pragma once
// Office's add-in interfaces as Word uses them: the connection interface every COM add-in
// implements, the ribbon's extensibility interface and its control and UI objects, and the
// dispatch interface through which Word reaches ribbon callbacks by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/canvas/Picture.h"
#include "platform/word/Word.h"

namespace tarnwick::platform::office {

// ext_ConnectMode and ext_DisconnectMode values Word passes.
inline constexpr int32_t ext_cm_AfterStartup = 0;
inline constexpr int32_t ext_cm_Startup = 1;
inline constexpr int32_t ext_dm_HostShutdown = 0;
inline constexpr int32_t ext_dm_UserClosed = 1;

// Runtime error raised by a late-bound call to a member the object does not have.
inline constexpr int32_t kErrNoSuchMember = 438;

class IRibbonControl {
 public:
  virtual ~IRibbonControl() = default;
  virtual std::u16string Id() const = 0;
  virtual std::u16string Tag() const = 0;
};

class IRibbonUI {
 public:
  virtual ~IRibbonUI() = default;
  virtual void Invalidate() = 0;
  virtual void InvalidateControl(std::u16string_view controlId) = 0;
};

// An argument or result of a late-bound call.
using Variant = std::variant<std::monostate, bool, int32_t, std::u16string, platform::Picture,
                             IRibbonControl*, IRibbonUI*>;

class IDTExtensibility2 {
 public:
  virtual ~IDTExtensibility2() = default;
  virtual void OnConnection(word::Application& application, int32_t connectMode) = 0;
  virtual void OnDisconnection(int32_t removeMode) = 0;
  virtual void OnAddInsUpdate() = 0;
  virtual void OnStartupComplete() = 0;
  virtual void OnBeginShutdown() = 0;
};

class IRibbonExtensibility {
 public:
  virtual ~IRibbonExtensibility() = default;
  virtual std::u16string GetCustomUI(std::u16string_view ribbonId) = 0;
};

class IDispatch {
 public:
  virtual ~IDispatch() = default;
  // Calls the member of that name, compared without regard to case; PlatformError
  // (kErrNoSuchMember) when there is none.
  virtual Variant Invoke(std::u16string_view name, const std::vector<Variant>& args) = 0;
};

// What Word holds of a COM add-in object.
class AddinObject : public IDTExtensibility2, public IRibbonExtensibility, public IDispatch {};

}  // namespace tarnwick::platform::office
