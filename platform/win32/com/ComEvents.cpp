/*
 * Connects a callback to a COM object's outgoing events. The link asks the source for its
 * connection-point container and tries each requested event interface in order. On the first point
 * that accepts it, the link advises a fresh sink. The sink is a small IDispatch that answers only
 * IUnknown, IDispatch and that one event interface, and it forwards each Invoke's DISPID and
 * arguments to the callback. The link keeps the sink, a reference to the point and the cookie, and
 * must clear the sink's callback before it unadvises.
 */
#include "platform/win32/com/ComEvents.h"

#include <ocidl.h>

#include "base/Shielded.h"
#include "base/error.h"

namespace tarnwick::win32 {

class ComEventSink final : public IDispatch {
 public:
  ComEventSink(const GUID& events, ComEventLink::Callback callback)
      : events_(events), callback_(std::move(callback)) {}
  void Disconnect() { callback_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, events_)) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (!callback_ || !params) return S_OK;
    // No exception may cross into the event's source; a handler's failure ends only the handler.
    const auto callback = callback_;  // the handler may end the link
    Shielded([&] { callback(id, *params); });
    return S_OK;
  }

 private:
  // Starts at 1 for the link's own reference; Advise adds the point's, and the link's Release in
  // the destructor gives the first one back.
  long refs_ = 1;
  GUID events_;
  ComEventLink::Callback callback_;
};

ComEventLink::ComEventLink(IDispatch* source, const std::vector<GUID>& interfaces, Callback callback) {
  if (!source) throw PlatformError(kErrObjectNotSet, "no event source");
  ComRef<IConnectionPointContainer> container;
  if (FAILED(
          source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.out())))) {
    throw PlatformError(kErrObjectRequired, "the object raises no events");
  }
  for (const GUID& events : interfaces) {
    ComRef<IConnectionPoint> point;
    // An interface the source lacks is skipped rather than reported; only running out of
    // interfaces throws.
    if (FAILED(container->FindConnectionPoint(events, point.out())) || !point) continue;
    auto* sink = new ComEventSink(events, callback);
    DWORD cookie = 0;
    if (FAILED(point->Advise(sink, &cookie))) {
      // This drops the only reference, so the sink that no point accepted is deleted.
      sink->Release();
      continue;
    }
    sink_ = sink;
    cookie_ = cookie;
    point_ = point.get();
    point_->AddRef();
    return;
  }
  throw PlatformError(kErrObjectRequired, "the object raises none of the events asked for");
}

ComEventLink::~ComEventLink() {
  // Cleared first, so any event that still arrives before Unadvise completes gets S_OK with no
  // call.
  sink_->Disconnect();
  static_cast<IConnectionPoint*>(point_)->Unadvise(cookie_);
  point_->Release();
  sink_->Release();
}

}  // namespace tarnwick::win32
