#pragma once
// OLE, started on the window's thread when something first needs it (a screen reader's
// first question, the folder dialog), not at start-up: loading ole32 and starting the
// thread's apartment costs the first frame time that only those need. ole32 is loaded from
// the system's folder and its functions are called through the loaded library.

#include <windows.h>

#include <objbase.h>

namespace corvane {

// Loads ole32 and initialises OLE on the calling thread, the window's, the first time;
// later calls only tell whether that worked. Always called on the same thread.
bool StartOle();
// Ends OLE on the thread that started it, when it was started; at the end of the program.
void EndOle();

// CoCreateInstance of an in-process object, after StartOle; E_FAIL when OLE did not start.
HRESULT CreateInProcessObject(REFCLSID type, REFIID wanted, void** object);
// CoTaskMemFree, for what an object gave in task memory; nothing when OLE did not start.
void FreeTaskMemory(void* memory);

// A function of a system library, which the program has loaded (LoadSystemLibrary).
template <class Function>
Function FunctionOf(HMODULE library, const char* name) {
    // GetProcAddress hands back every function in one type: the generic function type in
    // between keeps the compiler from taking the cast for a mistake.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

// A DLL of Windows, from the system's folder only: never one of that name lying in the
// program's or the current folder. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace corvane
