#pragma once
// The Find box (ui/findbox.h) as a small modeless window beside the editor window: a field
// list, a value list with the window's typed search, and the list of matches; it shows the
// presenter's Find and hands each choice to it. Tab and the arrow keys move among its
// controls (the dialog navigation), Escape closes it. It is made when first opened: until
// then the panel costs nothing.
//
// The box's window class is "FindBox" and its controls have the ids below, which the tests
// and users' scripts find them by (the Linux window's object names: ui::kFindBoxName,
// kFindFieldList, kFindValueList, kFindMatchList); a screen reader names the lists by their
// captions.

#include <windows.h>

#include <string>
#include <vector>

#include "controlprocedures.h"
#include "controls.h"
#include "typedlistsearch.h"
#include "ui/presenter.h"

namespace corvane {

inline constexpr wchar_t kFindBoxClass[] = L"FindBox";
enum FindBoxControl : int { kFindFieldId = 10, kFindValueId, kFindMatchesId };

class FindPanel {
public:
    FindPanel(HWND window, Controls& controls, ControlProcedures& procedures,
              TypedListSearch& typedSearch, ui::Presenter& presenter);
    ~FindPanel();
    FindPanel(const FindPanel&) = delete;
    FindPanel& operator=(const FindPanel&) = delete;

    // Opens the box (made now if it was not yet) with the focus on its field list.
    void Open();
    // Opens the box on "Either squad" with the squad of the slot, the focus on its matches.
    void OpenOnSlotSquad(int slot);
    // Shows the presenter's Find again while the box is open; a closed box is shown again
    // when it opens.
    void Show();
    // Gives a message for the box to its dialog navigation; true when it took it.
    bool TakeNavigation(MSG& message);

private:
    bool Make();
    void Raise(HWND focus);
    void Place();
    void Close();
    void ShowValues(int field);
    HWND MakeControl(const wchar_t* className, DWORD style, const std::string& text, int id,
                     const RECT& rect);
    static LRESULT CALLBACK Procedure(HWND box, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);

    HWND window_;
    Controls& controls_;
    ControlProcedures& procedures_;
    TypedListSearch& typedSearch_;
    ui::Presenter& presenter_;
    HWND box_ = nullptr;
    HWND fieldList_ = nullptr;
    HWND valueList_ = nullptr;
    HWND matchList_ = nullptr;
    bool placed_ = false;
    HWND windowFocus_ = nullptr;           // the window's control that had the focus before the box
    bool showing_ = false;                 // the box shows the presenter's Find: no choice
    std::vector<std::string> valueItems_;  // what the value list holds
    std::vector<int> matches_;             // the scenario of each row of the matches
    std::vector<std::string> rows_;        // and its text
};

}  // namespace corvane
