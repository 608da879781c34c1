/*
 * Answers whether animations are switched off by running GNOME's gsettings tool on Linux. On other
 * platforms, or when the tool is absent, won't start or outlasts its wait, the answer is no.
 */
#include "host/reduced_motion.h"

#include <juce_core/juce_core.h>

namespace zandiro {

namespace {
constexpr int kSettingsWaitMs = 300;
}

bool systemPrefersReducedMotion() {
#if JUCE_LINUX
  const juce::File gsettings("/usr/bin/gsettings");
  if (!gsettings.existsAsFile()) return false;
  juce::ChildProcess query;
  if (!query.start(juce::StringArray{gsettings.getFullPathName(), "get",
                                     "org.gnome.desktop.interface", "enable-animations"},
                   juce::ChildProcess::wantStdOut))
    return false;
  if (!query.waitForProcessToFinish(kSettingsWaitMs)) {
    query.kill();
    return false;
  }
  return query.readAllProcessOutput().trim() == "false";
#else
  return false;
#endif
}

}  // namespace zandiro
