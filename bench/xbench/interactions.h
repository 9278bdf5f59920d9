// The inputs measured on every program, at the editor's places in window coordinates,
// and the editor's drop-down lists.
#pragma once

#include <array>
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

// The drop-down lists of the editor's layout: name, left, top.
struct DropDown {
    const char* name;
    int left;
    int top;
};
constexpr std::array<DropDown, 17> kDropDowns{{
    {"ComboBox1", 296, 16},
    {"ComboBox2", 56, 104},
    {"ComboBox3", 56, 148},
    {"ComboBox4", 168, 148},
    {"ComboBox5", 168, 188},
    {"ComboBox6", 168, 224},
    {"ComboBox7", 56, 60},
    {"ComboBox8", 608, 152},
    {"ComboBox9", 672, 152},
    {"ComboBox10", 56, 16},
    {"ComboBox11", 232, 16},
    {"ComboBox12", 622, 192},
    {"ComboBox13", 686, 192},
    {"ComboBox14", 256, 148},
    {"ComboBox15", 304, 148},
    {"ComboBox16", 256, 60},
    {"ComboBox17", 304, 60},
}};

}  // namespace xbench
