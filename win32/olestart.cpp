/*
 * Calls ole32 through function pointers held in one static record, which the OLE functions here
 * share. StartOle fills it at its first call and CreateInProcessObject goes through StartOle,
 * while FreeTaskMemory and EndOle act only if OLE is started. Objects and task memory must be
 * released before EndOle.
 */
#include "olestart.h"

#include <ole2.h>

namespace corvane {
namespace {

struct Ole {
    bool tried = false;
    bool started = false;
    decltype(&::OleInitialize) initialize = nullptr;
    decltype(&::OleUninitialize) uninitialize = nullptr;
    decltype(&::CoCreateInstance) createInstance = nullptr;
    decltype(&::CoTaskMemFree) freeTaskMemory = nullptr;
};

// Used on the window's thread only.
Ole& TheOle() {
    static Ole ole;
    return ole;
}

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* name) {
    return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool StartOle() {
    Ole& ole = TheOle();
    if (ole.tried) {
        return ole.started;
    }
    // Set before the load, so a failure is remembered as well and later calls return false without
    // another attempt.
    ole.tried = true;
    const HMODULE library = LoadSystemLibrary(L"ole32.dll");
    if (library == nullptr) {
        return false;
    }
    ole.initialize = FunctionOf<decltype(ole.initialize)>(library, "OleInitialize");
    ole.uninitialize = FunctionOf<decltype(ole.uninitialize)>(library, "OleUninitialize");
    ole.createInstance = FunctionOf<decltype(ole.createInstance)>(library, "CoCreateInstance");
    ole.freeTaskMemory = FunctionOf<decltype(ole.freeTaskMemory)>(library, "CoTaskMemFree");
    // Checked before OLE is initialised, so that started being true implies all four pointers can
    // be called.
    if (ole.initialize == nullptr || ole.uninitialize == nullptr || ole.createInstance == nullptr ||
        ole.freeTaskMemory == nullptr) {
        return false;
    }
    // S_FALSE: OLE was already initialised on this thread; it is ended once all the same.
    ole.started = SUCCEEDED(ole.initialize(nullptr));
    return ole.started;
}

void EndOle() {
    Ole& ole = TheOle();
    if (ole.started) {
        ole.uninitialize();
        // A second call does nothing. As tried stays true, StartOle returns false from here on and
        // does not start OLE again.
        ole.started = false;
    }
}

HRESULT CreateInProcessObject(REFCLSID type, REFIID wanted, void** object) {
    if (!StartOle()) {
        *object = nullptr;
        return E_FAIL;
    }
    return TheOle().createInstance(type, nullptr, CLSCTX_INPROC_SERVER, wanted, object);
}

void FreeTaskMemory(void* memory) {
    if (TheOle().started) {
        TheOle().freeTaskMemory(memory);
    }
}

}  // namespace corvane
