#include "interactions.h"

#include "basics.h"
#include "xserver.h"

namespace xbench {

namespace {

// Two cells of the formation grid's middle row, clicked in turn: two clicks on one cell
// within the double-click time would be a double click, which toggles nothing.
constexpr int kCellY = 25 + 16 * 2 + 8;
int CellX(int k) {
    return 633 + 16 * (k % 2 == 0 ? 1 : 3) + 8;
}

}  // namespace

const std::vector<Interaction>& Interactions() {
    static const std::vector<Interaction> all{
        {"down", "Down in the scenario list", 1.5, 1.0,
         [](Session& s) {
             // A click on the first row, already the current one, gives the list the focus.
             s.PointAt(24, 6);
             s.Measure([&s] { s.Click(); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
        {"cell", "click on a formation cell", 1.3, 1.0, nullptr,
         [](Session& s, int k) { s.PointAt(CellX(k), kCellY); }, [](Session& s) { s.Click(); }},
        {"arrow", "arrow button, +X and -X in turn", 0.0, 0.0, nullptr,
         [](Session& s, int k) { s.PointAt(k % 2 == 0 ? 724 : 620, 64); },
         [](Session& s) { s.Click(); }},
        {"squad", "squad choice, Down in ComboBox8", 0.0, 0.0,
         [](Session& s) {
             // A click opens the list's popup; Escape closes it and leaves the focus there.
             s.PointAt(640, 162);
             s.Measure([&s] { s.Click(); });
             s.Measure([&s] { s.Key(kKeyEscape); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
    };
    return all;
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
