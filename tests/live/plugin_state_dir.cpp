// plugin_state_dir: writes an LV2 state folder (as `jalv -l` loads it) that
// holds a Zandiro plugin state with the given chords, four beats each.
//
//   plugin_state_dir DIR BPM CHORD...
//
// BPM is the workbench's own tempo, which the host's transport overrides
// while it rolls. The LV2 wrapper keeps the plugin's state as one string
// property, the state's bytes in JUCE's base64 form. Exit 0 when the folder
// was written, 1 otherwise.
#include <juce_core/juce_core.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "state/plugin_state.h"
#include "state/session.h"
#include "state/workbench_state.h"
#include "theory/chord_text_parser.h"

namespace {

constexpr std::string_view kPluginUri = "https://zandiro.example/plugins/zandiro";

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: plugin_state_dir DIR BPM CHORD...\n";
    return 1;
  }
  const std::filesystem::path dir = argv[1];
  zandiro::SessionSnapshot session = zandiro::sessionSnapshotOf(zandiro::WorkbenchState{}, {});
  for (int i = 3; i < argc; ++i) {
    auto chord = zandiro::parseChordSymbol(argv[i]);
    if (!chord) {
      std::cerr << "plugin_state_dir: not a chord: " << argv[i] << "\n";
      return 1;
    }
    chord->durationBeats = 4;
    session.progression.push_back(std::move(*chord));
  }
  session.locked.assign(session.progression.size(), false);
  const std::string state =
      zandiro::pluginStateText({zandiro::sessionText(session), std::stod(argv[2]), true});
  const juce::String encoded = juce::MemoryBlock(state.data(), state.size()).toBase64Encoding();

  const std::string uri(kPluginUri);
  const std::string manifest =
      "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
      "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
      "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n"
      "<state.ttl>\n\ta pset:Preset ;\n\tlv2:appliesTo <" +
      uri + "> ;\n\trdfs:seeAlso <state.ttl> .\n";
  const std::string turtle =
      "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
      "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
      "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n"
      "<>\n\ta pset:Preset ;\n\tlv2:appliesTo <" +
      uri + "> ;\n\tstate:state [\n\t\t<" + uri + ":StateString> \"" + encoded.toStdString() +
      "\"\n\t] .\n";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !writeFile(dir / "manifest.ttl", manifest) ||
      !writeFile(dir / "state.ttl", turtle)) {
    std::cerr << "plugin_state_dir: could not write " << dir << "\n";
    return 1;
  }
  return 0;
}
