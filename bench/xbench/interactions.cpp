#include "interactions.h"

#include <algorithm>
#include <string>

#include "basics.h"
#include "ui/layout.h"
#include "xserver.h"

namespace xbench {

namespace {

using corvane::ui::ControlNamed;
using corvane::ui::Rect;

// Where the pointer goes for a control: its middle across, down from its top.
struct Point {
    int x;
    int y;
};
Point Within(const char* name, int down) {
    const Rect& r = ControlNamed(name).rect;
    return {r.left + r.width / 2, r.top + down};
}

// Two cells of the formation grid's middle row, clicked in turn: two clicks on one cell
// within the double-click time would be a double click, which toggles nothing.
Point Cell(int k) {
    const Rect& grid = ControlNamed("TinyDrawGrid").rect;
    constexpr int kCell = corvane::ui::kFormationCellSize;
    return {grid.left + kCell * (k % 2 == 0 ? 1 : 3) + kCell / 2, grid.top + kCell * 2 + 8};
}

}  // namespace

const std::vector<Interaction>& Interactions() {
    static const std::vector<Interaction> all{
        {"down", "Down in the scenario list", 1.5, 1.0,
         [](Session& s) {
             // A click on the first row, already the current one, gives the list the focus.
             const Point row = Within("ListBox1", 6);
             s.PointAt(row.x, row.y);
             s.Measure([&s] { s.Click(); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
        {"cell", "click on a formation cell", 1.3, 1.0, nullptr,
         [](Session& s, int k) { s.PointAt(Cell(k).x, Cell(k).y); }, [](Session& s) { s.Click(); }},
        {"arrow", "arrow button, +X and -X in turn", 0.0, 0.0, nullptr,
         [](Session& s, int k) {
             const Point button = Within(k % 2 == 0 ? "TntButton5" : "TntButton4", 12);
             s.PointAt(button.x, button.y);
         },
         [](Session& s) { s.Click(); }},
        {"squad", "squad choice, Down in ComboBox8", 0.0, 0.0,
         [](Session& s) {
             // A click opens the list's popup; Escape closes it and leaves the focus there.
             const Point list = Within("ComboBox8", 10);
             s.PointAt(list.x, list.y);
             s.Measure([&s] { s.Click(); });
             s.Measure([&s] { s.Key(kKeyEscape); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
    };
    return all;
}

std::vector<DropDown> DropDowns() {
    std::vector<DropDown> lists;
    for (const corvane::ui::Control& control : corvane::ui::Controls()) {
        if (control.kind == corvane::ui::ControlKind::DropDownList) {
            lists.push_back({control.name, control.rect.left, control.rect.top});
        }
    }
    const auto number = [](const DropDown& list) {
        return std::stoi(list.name.substr(list.name.find_first_of("0123456789")));
    };
    std::sort(lists.begin(), lists.end(),
              [&](const DropDown& a, const DropDown& b) { return number(a) < number(b); });
    return lists;
}

const Interaction& FindInteraction(const std::string& kind) {
    for (const Interaction& interaction : Interactions()) {
        if (kind == interaction.kind) {
            return interaction;
        }
    }
    Fail("no interaction " + kind + " (down, cell, arrow, squad)");
}

}  // namespace xbench
