// The objects that tell screen readers what a control is (accessible.h).

#include "accessible.h"

#include <oleacc.h>

#include <memory>
#include <utility>

#include "accessibilityloader.h"

namespace corvane {

// What the control's objects share: the facts while the control lives.
struct AccessibleServed {
    AccessibleFacts facts;
    // Cleared by ~AccessibleControl and not set again; the name, value and role getters test it
    // before they use facts.
    bool alive = true;
};

namespace {

// Only a VT_I4 that holds CHILDID_SELF (0) means the control itself; another type or number counts
// as a child and goes to the system's object.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT GiveText(const AccessibilityFunctions& functions, const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = functions.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The control's client object: name, role and value of its own, the rest from the
// system's object for the same client area. COM interfaces have no virtual destructor:
// the object deletes itself in Release, never through a pointer to an interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ControlObject final : public IAccessible, public IOleWindow {
public:
    ControlObject(const AccessibilityFunctions& functions, HWND control, IAccessible* standard,
                  std::shared_ptr<const AccessibleServed> served)
        : functions_(functions),
          control_(control),
          standard_(standard),
          served_(std::move(served)) {}
    ControlObject(const ControlObject&) = delete;
    ControlObject& operator=(const ControlObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (id == __uuidof(IOleWindow)) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch, as the system's object has it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 badArgument);
    }

    // IAccessible: what this object knows of itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) {
            return standard_->get_accName(child, name);
        }
        if (!served_->alive) {
            return RPC_E_DISCONNECTED;
        }
        return GiveText(functions_, served_->facts.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!IsSelf(child)) {
            return standard_->get_accValue(child, value);
        }
        if (!served_->alive) {
            return RPC_E_DISCONNECTED;
        }
        if (!served_->facts.value) {
            if (value != nullptr) {
                *value = nullptr;
            }
            return DISP_E_MEMBERNOTFOUND;  // a control without a value
        }
        return GiveText(functions_, served_->facts.value(), value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) {
            return standard_->get_accRole(child, role);
        }
        if (role == nullptr) {
            return E_POINTER;
        }
        if (!served_->alive) {
            return RPC_E_DISCONNECTED;
        }
        functions_.variantInit(role);
        role->vt = VT_I4;
        role->lVal = served_->facts.role;
        return S_OK;
    }

    // IAccessible: the rest as the system's object gives it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        if (!IsSelf(child) || (served_->alive && !served_->facts.description)) {
            return standard_->get_accDescription(child, text);
        }
        if (!served_->alive) {
            return RPC_E_DISCONNECTED;
        }
        return GiveText(functions_, served_->facts.description(), text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard_->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // IOleWindow: the control, for a reader that asks which window an object belongs to.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~ControlObject() { standard_->Release(); }

    long references_ = 1;
    const AccessibilityFunctions& functions_;
    HWND control_;
    IAccessible* standard_;  // owned
    std::shared_ptr<const AccessibleServed> served_;
};
#pragma GCC diagnostic pop

}  // namespace

AccessibleControl::AccessibleControl(AccessibleFacts facts)
    : served_(std::make_shared<AccessibleServed>()) {
    served_->facts = std::move(facts);
}

AccessibleControl::~AccessibleControl() {
    // Null after a move: the record then belongs to the object moved to and must stay alive.
    if (served_) {
        served_->alive = false;
        // Whatever the function captured is let go here, not when the last reader releases its
        // object.
        served_->facts.value = nullptr;
    }
}

LRESULT AccessibleControl::Answer(HWND control, WPARAM w, LPARAM l) const {
    if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT) || !served_) {
        return 0;
    }
    // The first question of a screen reader loads what the objects are made with.
    const AccessibilityFunctions* functions = AccessibilityLibraries();
    if (functions == nullptr) {
        return 0;
    }
    IAccessible* standard = nullptr;
    if (FAILED(functions->createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* object = new ControlObject(*functions, control, standard, served_);
    const LRESULT result =
        functions->lresultFromObject(__uuidof(IAccessible), w, static_cast<IAccessible*>(object));
    object->Release();
    return SUCCEEDED(result) ? result : 0;
}

}  // namespace corvane
