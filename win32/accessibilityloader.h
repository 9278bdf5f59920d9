#pragma once
// The functions a screen reader's objects are made with (oleacc and oleaut32), loaded from
// the system's folder when a reader first asks for one, with OLE started then (olestart.h):
// a window nobody reads with a screen reader never loads them.

#include <windows.h>

#include <oleacc.h>

namespace corvane {

struct AccessibilityFunctions {
    decltype(&::CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&::LresultFromObject) lresultFromObject = nullptr;
    decltype(&::SysAllocStringLen) sysAllocStringLen = nullptr;
    decltype(&::VariantInit) variantInit = nullptr;
};

// The functions, loaded on the first call, on the window's thread; null when a library,
// a function or OLE could not be had (the controls then answer with the system's objects).
const AccessibilityFunctions* AccessibilityLibraries();

}  // namespace corvane
