#pragma once
// A stand-in for Word for the Windows tests: IDispatch objects over the simulated Word. Each
// class's member table (name; property get, get and put, or method; argument positions; which
// arguments are optional and which are passed by reference) is written from Word's documented
// signatures rather than from the platform's interface, so an adapter that passes arguments in
// the wrong place, leaves out a required one or calls a method as a property fails here as it
// would in Word. Errors the simulation raises come back as Word raises them: DISP_E_EXCEPTION
// with the HRESULT 0x800A0000 plus Word's error number.
#include <memory>

#include "platform/win32/WinApi.h"
#include "platform/word/Word.h"

namespace tarnwick::standin {

// Word's Application over `app` (AddRef'd for the caller). Its events (WindowBeforeDoubleClick)
// go to sinks advised on its connection point, as do the Click events of command-bar buttons.
IDispatch* CreateApplication(std::shared_ptr<platform::word::Application> app);

// How many of the stand-in's objects are alive: after a client released everything it took,
// only the ones the test itself holds.
long LiveObjects();
// How many GetIDsOfNames calls the stand-in answered.
long NameLookups();
// How many sinks are advised on all connection points.
long AdvisedSinks();

}  // namespace tarnwick::standin
