// Writes the window's layout table (ui/layout.h) as JSON on standard output, for the
// scripts that read the running window from outside: the window's title, and for each
// control its kind, object name, place, caption, tooltip, place in the tab order and the
// name a screen reader says for it; and the texts a reader hears for the grids' cells and
// the slot labels.

#include <cstdio>
#include <string>

#include "tests/support/jsonstring.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace {

std::string Quoted(const std::string& text) { return corvane::JsonString(text); }

const char* KindName(corvane::ui::ControlKind kind) {
    using corvane::ui::ControlKind;
    switch (kind) {
        case ControlKind::DropDownList:
            return "drop-down list";
        case ControlKind::ListBox:
            return "list box";
        case ControlKind::CheckBox:
            return "check box";
        case ControlKind::PushButton:
            return "push button";
        case ControlKind::ArrowButton:
            return "arrow button";
        case ControlKind::Label:
            return "label";
        case ControlKind::SlotLabel:
            return "slot label";
        case ControlKind::AxisLabel:
            return "axis label";
        case ControlKind::FormationGrid:
            return "formation grid";
        case ControlKind::PreviewGrid:
            return "preview grid";
    }
    return "";
}

// What a reader says for the control: its own accessible name, else the caption of the
// label that names it, else its caption.
std::string SpokenName(const corvane::ui::Control& control) {
    if (!control.accessibleName.empty()) {
        return control.accessibleName;
    }
    if (!control.namedBy.empty()) {
        return corvane::ui::ControlNamed(control.namedBy).caption;
    }
    return control.caption;
}

}  // namespace

int main() {
    using namespace corvane::ui;
    std::string out = "{\n  \"title\": " + Quoted(Window().title) + ",\n  \"controls\": [\n";
    bool first = true;
    for (const Control& control : Controls()) {
        out += first ? "" : ",\n";
        first = false;
        out += "    {\"kind\": " + Quoted(KindName(control.kind)) +
               ", \"name\": " + Quoted(control.name) + ", \"rect\": [" +
               std::to_string(control.rect.left) + ", " + std::to_string(control.rect.top) + ", " +
               std::to_string(control.rect.width) + ", " + std::to_string(control.rect.height) +
               "], \"caption\": " + Quoted(control.caption) +
               ", \"tooltip\": " + Quoted(control.tooltip) +
               ", \"tab\": " + std::to_string(control.tab) +
               ", \"spoken\": " + Quoted(SpokenName(control)) + "}";
    }
    out += "\n  ],\n  \"formation cells\": [" + Quoted(FormationCellName(true)) + ", " +
           Quoted(FormationCellName(false)) + "],\n  \"slot descriptions\": [" +
           Quoted(SlotLabelDescription(true)) + ", " + Quoted(SlotLabelDescription(false)) +
           "]\n}\n";
    std::fputs(out.c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
