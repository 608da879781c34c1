/*
 * Implements `link encode` and `link decode`. encode reads a progression and derives its key. It
 * checks the arpeggiator mode, voicing, tempo and --locks, then prints the link that
 * buildShareLink returns. decode takes a link, a bare payload, - or @FILE and strips trailing line
 * ends. It reads the text as a pasted link when it contains '#' and as a payload otherwise, then
 * prints the session as JSON: compact with --json, indented by 2 otherwise. runLink dispatches on
 * the first word and passes on the remaining words.
 */
#include <cmath>
#include <iostream>

#include "cli/argument_text.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "engine/chord_json.h"
#include "engine/voicing.h"
#include "state/share_link.h"
#include "state/stored_value_limits.h"

namespace zandiro::cli {

namespace {

// --locks 1010: one digit a chord, 1 for locked.
std::vector<bool> locksOption(const CliArgs& args, size_t chords) {
  // Every chord starts unlocked, so leaving out --locks gives one false per chord.
  std::vector<bool> locks(chords, false);
  auto text = args.value("--locks");
  if (!text) return locks;
  // The length must equal the chord count exactly: "101" for four chords is rejected, and so is
  // any character other than 0 or 1.
  if (text->size() != chords || text->find_first_not_of("01") != std::string::npos)
    throw UsageError("--locks needs one 0 or 1 per chord, got \"" + *text + "\"");
  for (size_t i = 0; i < chords; ++i) locks[i] = (*text)[i] == '1';
  return locks;
}

int encode(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {},
               {"--key", "--mood", "--bpm", "--voicing", "--arp", "--locks", "--records"});
  const Progression progression = readProgression(args);
  // An empty progression is refused before the key is derived or the locks are read.
  if (progression.empty()) throw UsageError("the progression is empty");
  const Key key = analysisKey(args, progression);
  ArpMode arp = ArpMode::Off;
  // The mode is Off unless given. An unknown name is a usage error, never silently Off.
  if (auto mode = args.value("--arp")) {
    auto parsed = parseArpMode(*mode);
    if (!parsed) throw UsageError("unknown arpeggiator mode \"" + *mode + "\"");
    arp = *parsed;
  }
  const std::string voicing = voicingOption(args.value("--voicing").value_or("Close"));
  // The tempo must be 40-240 and defaults to 100. The trailing {} passes no voicing presets.
  std::cout << buildShareLink(progression, key.mode, key.root,
                              intOption(args, "--bpm", 40, 240).value_or(100),
                              locksOption(args, progression.size()), arp, voicing, {})
            << "\n";
  return 0;
}

int decode(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json"}, {});
  if (args.positional().size() != 1) throw UsageError("give one link or its payload");
  // A link of a whole session may pass what one argument holds: - and @FILE read it.
  // The limit leaves room for a page address and a line end around the fragment.
  std::string text = argumentText(args.positional().front(), "the link",
                                  mostCarried(Carried::LinkCharacters) + 4096);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A '#' marks a full page address whose fragment holds the payload. Without one, the text itself
  // is read as the payload.
  const ShareLinkReading reading =
      text.find('#') != std::string::npos ? readPastedLink(text) : readShareLink(text);
  const std::optional<SharedSession>& session = reading.session;
  if (!session) {
    // A recognised link with bad content is a usage error that names the problem. Text that is not
    // recognised at all prints a plain message and returns bad input.
    if (!reading.problem.empty()) throw UsageError("the link carries " + reading.problem);
    std::cerr << "That doesn't look like a Zandiro link.\n";
    return kExitBadInput;
  }
  Json out;
  Json chords = Json::array();
  for (const Chord& chord : session->progression) chords.push_back(chordToJson(chord));
  out["progression"] = chords;
  out["mood"] = std::string(modeName(session->mood));
  out["anchor"] = session->anchor;
  // Whole tempos print as whole numbers, as the link wrote them.
  if (session->bpm == std::floor(session->bpm))
    out["bpm"] = static_cast<int>(session->bpm);
  else
    out["bpm"] = session->bpm;
  // Optional fields the link lacks are left out of the output, not written as null.
  if (session->locks) out["locked"] = *session->locks;
  if (session->arpMode) out["arpMode"] = std::string(arpModeName(*session->arpMode));
  if (session->voicing) out["voicing"] = *session->voicing;
  if (session->presets) {
    Json presets = Json::object();
    // Presets are keyed by name. If two presets share a name, the later one's offsets overwrite
    // the earlier one's.
    for (const Store::VoicingPreset& preset : *session->presets)
      presets[preset.name] = preset.offsets;
    out["presets"] = presets;
  }
  if (args.has("--json")) {
    std::cout << out.dump() << "\n";
  } else {
    std::cout << out.dump(2) << "\n";
  }
  return 0;
}

}  // namespace

// link encode|decode: a whole session as a share link, and back.
int runLink(const std::vector<std::string>& rawArgs) {
  if (rawArgs.empty()) throw UsageError("say encode or decode");
  // rest drops the encode or decode word, so the subcommand sees only its own options.
  const std::vector<std::string> rest(rawArgs.begin() + 1, rawArgs.end());
  if (rawArgs.front() == "encode") return encode(rest);
  if (rawArgs.front() == "decode") return decode(rest);
  throw UsageError("unknown link command \"" + rawArgs.front() + "\" (encode or decode)");
}

}  // namespace zandiro::cli
