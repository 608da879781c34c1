/*
 * Supplies the start-up report: the environment check, the time since a clock reading taken at
 * static initialisation, and the resident memory read from the process status file.
 */
#include "host/startup_report.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zandiro {

namespace {
const auto processStart = std::chrono::steady_clock::now();
}

bool startupReportRequested() { return std::getenv("ZANDIRO_REPORT_STARTUP") != nullptr; }

double millisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
      .count();
}

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field)
    if (field == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  // Zero when the file cannot be read or has no VmRSS line.
  return 0;
}

}  // namespace zandiro
