#pragma once

namespace zandiro {

// With ZANDIRO_REPORT_STARTUP set, the application prints how long it took
// from its start to the first painted frame and how much memory it then
// holds, and quits: the start-up figures are measured on the real program.
bool startupReportRequested();
// Milliseconds since the process started (its static initialisation).
double millisecondsSinceStart();
double residentMegabytes();

}  // namespace zandiro
