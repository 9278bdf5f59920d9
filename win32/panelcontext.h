#pragma once
// What each panel of the window is made with: the window's controls (made from the layout
// table), the map from control id to handler where the panel registers what its controls
// do, the procedures in front of the controls that serve screen readers, and the lists'
// typed search.

#include <windows.h>

#include "commandhandlers.h"
#include "controlprocedures.h"
#include "controls.h"
#include "typedlistsearch.h"

namespace corvane {

struct PanelContext {
    HWND window;
    Controls& controls;
    CommandHandlers& commands;
    ControlProcedures& procedures;
    TypedListSearch& typedSearch;
};

}  // namespace corvane
