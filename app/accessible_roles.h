// What screen readers are told about the program's own kinds of widget,
// which Qt would otherwise report as nameless fillers:
//   a FormWindow, and any other plain QWidget that is a window (the help
//   viewer's window)                                    -> Window
//   a PictureBox                                          -> Graphic
// Names and descriptions come from the widgets' accessibleName and
// accessibleDescription, as for any other widget.
//
// Installed once per process; every constructor of those widgets calls it.
#pragma once

namespace parcyl {

void InstallAccessibleRoles();

}  // namespace parcyl
