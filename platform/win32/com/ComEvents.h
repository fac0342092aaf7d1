#pragma once
// An event connection to a COM object through its connection point: a sink that answers the
// source's event interface with IDispatch::Invoke and hands each event to a callback. The link
// advises on construction and unadvises when destroyed, so a handler never outlives its owner.
#include <functional>
#include <vector>

#include "platform/win32/com/Dispatch.h"

namespace tarnwick::win32 {

class ComEventSink;

class ComEventLink {
 public:
  using Callback = std::function<void(DISPID id, DISPPARAMS& params)>;
  // Connects to the first of `interfaces` that the source offers; PlatformError when none.
  ComEventLink(IDispatch* source, const std::vector<GUID>& interfaces, Callback callback);
  ~ComEventLink();
  ComEventLink(const ComEventLink&) = delete;
  ComEventLink& operator=(const ComEventLink&) = delete;

 private:
  ComEventSink* sink_ = nullptr;
  IUnknown* point_ = nullptr;  // the IConnectionPoint
  DWORD cookie_ = 0;
};

}  // namespace tarnwick::win32
