// The procedure in front of the controls' own (controlprocedures.h).

#include "controlprocedures.h"

#include "systemtext.h"

namespace corvane {
namespace {

// The procedures of the program's window; its controls' procedure finds them here, with no
// lookup of a window property per message.
ControlProcedures* procedures = nullptr;

// The row's accessibleName comes first, then the caption of the control that namedBy points to.
// With neither set the result is empty, which Describe takes as the sign to use the row's own
// caption.
std::string NameOf(const ui::Control& row) {
    if (!row.accessibleName.empty()) {
        return row.accessibleName;
    }
    return row.namedBy.empty() ? std::string() : ui::ControlNamed(row.namedBy).caption;
}

}  // namespace

ControlProcedures::ControlProcedures() {
    // Procedure is static and finds its entries through this pointer, so an instance made later
    // takes over from an earlier one.
    procedures = this;
}

ControlProcedures::~ControlProcedures() {
    // An instance that has been replaced leaves the newer one's pointer alone.
    if (procedures == this) {
        procedures = nullptr;
    }
}

void ControlProcedures::Serve(HWND control, const ui::Control& row, long role,
                              std::function<std::wstring()> value) {
    // emplace drops facts served before, so serving a control again replaces them.
    FrontOf(control).accessible.emplace(
        AccessibleFacts{SystemText(NameOf(row)), role, std::move(value), {}});
}

void ControlProcedures::ServeNamed(HWND control, const std::string& name, long role,
                                   std::function<std::wstring()> value) {
    FrontOf(control).accessible.emplace(
        AccessibleFacts{SystemText(name), role, std::move(value), {}});
}

void ControlProcedures::Describe(HWND control, const ui::Control& row, long role,
                                 std::function<std::wstring()> description) {
    const std::string name = NameOf(row);
    FrontOf(control).accessible.emplace(AccessibleFacts{
        SystemText(name.empty() ? row.caption : name), role, {}, std::move(description)});
}

void ControlProcedures::SearchTyping(HWND control, Typing typing) {
    FrontOf(control).typing = std::move(typing);
}

ControlProcedures::Front& ControlProcedures::FrontOf(HWND control) {
    // try_emplace tells a new entry from a known one, so the procedure is replaced once per
    // control. A second replacement would store Procedure as the control's own, and
    // CallWindowProcW would then call it without end.
    auto [front, added] = fronts_.try_emplace(control);
    if (added) {
        front->second.ownProcedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedures::Procedure)));
    }
    return front->second;
}

LRESULT CALLBACK ControlProcedures::Procedure(HWND control, UINT message, WPARAM w, LPARAM l) {
    if (procedures == nullptr) {
        return ::DefWindowProcW(control, message, w, l);
    }
    const auto found = procedures->fronts_.find(control);
    if (found == procedures->fronts_.end()) {
        return ::DefWindowProcW(control, message, w, l);
    }
    Front& front = found->second;
    // Copied out because the erase below destroys front while the procedure is still needed for
    // the last message.
    const WNDPROC own = front.ownProcedure;
    if (message == WM_NCDESTROY) {
        // The handle may be given to another window after this one.
        procedures->fronts_.erase(found);
        return ::CallWindowProcW(own, control, message, w, l);
    }
    if (message == WM_GETOBJECT) {
        const LRESULT answer = front.accessible ? front.accessible->Answer(control, w, l) : 0;
        // A zero answer means nothing was served for this request, and the control's own procedure
        // gets it.
        if (answer != 0) {
            return answer;
        }
    } else if (front.typing.typed) {
        // Backspace (0x08), Enter (0x0D) and Escape (0x1B) lie below the space and go on to the
        // list. The characters taken here stop, so the list's own search by letter does not move
        // the selection as well.
        if (message == WM_CHAR && w >= 0x20) {
            front.typing.typed(static_cast<wchar_t>(w));
            return 0;
        }
        // The list still needs this message to drop its focus state, hence no return here.
        if (message == WM_KILLFOCUS && front.typing.focusLost) {
            front.typing.focusLost();
        }
    }
    return ::CallWindowProcW(own, control, message, w, l);
}

}  // namespace corvane
