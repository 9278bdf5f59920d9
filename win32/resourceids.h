#pragma once
// The ids of the program's resources, shared by the resource script (corvane.rc.in) and
// the code that loads them. Plain defines, since the resource compiler reads no C++.

// The program's icon: the first icon of the file, the one Explorer shows.
#define CORVANE_ICON_ID 1
