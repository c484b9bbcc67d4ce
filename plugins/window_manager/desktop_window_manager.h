#pragma once
// Whether something besides the program arranges its windows: on X11 a
// window manager announces itself on the root window. Without one (a bare X
// server, the offscreen platform) maximising is the program's own job.

bool desktopManagesWindows();
