#include <juce_core/juce_core.h>

namespace zandiro {

// The JUCE version the media layer was built with, for the command line's --version.
const char* mediaLibraryVersion() {
  static const std::string version = juce::SystemStats::getJUCEVersion().toStdString();
  return version.c_str();
}

}  // namespace zandiro
