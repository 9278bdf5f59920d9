#include "accessibilityloader.h"

#include "olestart.h"

namespace corvane {
namespace {

bool Load(AccessibilityFunctions& functions) {
    const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    const HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    if (oleacc == nullptr || oleaut32 == nullptr || !StartOle()) {
        return false;
    }
    functions.createStdAccessibleObject = FunctionOf<decltype(functions.createStdAccessibleObject)>(
        oleacc, "CreateStdAccessibleObject");
    functions.lresultFromObject =
        FunctionOf<decltype(functions.lresultFromObject)>(oleacc, "LresultFromObject");
    functions.sysAllocStringLen =
        FunctionOf<decltype(functions.sysAllocStringLen)>(oleaut32, "SysAllocStringLen");
    functions.variantInit = FunctionOf<decltype(functions.variantInit)>(oleaut32, "VariantInit");
    return functions.createStdAccessibleObject != nullptr &&
           functions.lresultFromObject != nullptr && functions.sysAllocStringLen != nullptr &&
           functions.variantInit != nullptr;
}

}  // namespace

const AccessibilityFunctions* AccessibilityLibraries() {
    static AccessibilityFunctions functions;
    static const bool loaded = Load(functions);
    return loaded ? &functions : nullptr;
}

}  // namespace corvane
