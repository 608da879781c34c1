#pragma once

namespace zandiro {

// Whether the desktop asks applications to leave out animations. On Linux
// desktops this is GNOME's "enable-animations" setting turned off.
bool systemPrefersReducedMotion();

}  // namespace zandiro
