// The inputs measured on every program, at the editor's places in window coordinates,
// and the editor's drop-down lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session.h"

namespace xbench {

struct Interaction {
    const char* kind;
    const char* title;
    double goal;       // the highest editor/floor ratio wanted, 0 for none
    double stockGoal;  // the highest editor/stock window ratio wanted, 0 for none
    // Once, before the measured inputs: gives the control the keyboard focus.
    std::function<void(Session&)> prepare;
    // Before input k, unmeasured: moves the pointer where the input goes.
    std::function<void(Session&, int)> aim;
    std::function<void(Session&)> input;
};

const std::vector<Interaction>& Interactions();

// The interaction of that kind; fails for an unknown kind.
const Interaction& FindInteraction(const std::string& kind);

// The drop-down lists of the editor's layout (its table, ui/layout.h), in the order of
// their numbers: name, left, top.
struct DropDown {
    std::string name;
    int left;
    int top;
};
std::vector<DropDown> DropDowns();

}  // namespace xbench
