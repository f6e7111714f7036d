#pragma once

#include <QIcon>

namespace mirelo {

// The program's icon: the installed one from the icon theme, else the copy built into the
// program. The tray shows it, and so do the program's windows and the drag card.
QIcon applicationIcon();

} // namespace mirelo
