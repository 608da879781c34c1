/*
 * Builds the help drawer's parameter reference from a constexpr table. The table lists ten groups,
 * each with a title, a note on where its controls are and a list of entry specs. A spec names a
 * tooltip text, which is mostly shared with the controls' own tooltips, plus optional shortcut
 * text or key tokens, an optional description and optional child texts. parameterReference renders
 * each text as its tooltip would show it and splits it into a label and a description. It stops
 * the whole build with an error message at the first text that cannot be split.
 * parameterReferenceEntries then flattens the built groups into search entries, each child right
 * after its parent.
 */
#include "ui/help/parameter_reference.h"

#include <array>

#include "state/keyboard_view.h"
#include "state/suggest_panel.h"
#include "state/transform_row_texts.h"
#include "ui/file_bar/file_bar_texts.h"
#include "ui/frame/history_button.h"
#include "ui/header/header_texts.h"
#include "ui/header/regenerate_label.h"
#include "ui/header/transport_texts.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/keyboard/keyboard_texts.h"
#include "ui/timeline/timeline_texts.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {
namespace {

namespace tl = timeline_texts;

// Texts that only the reference uses.
constexpr std::string_view kDetectedText =
    "Detected — The key Zandiro reads from the chords themselves. When it agrees with the active "
    "key, it simply confirms the match. When it differs, click to adopt and lock the detected "
    "key. A small amber dot appears when the two genuinely conflict, meaning the progression "
    "already uses chords from outside the active key.";
// Each local text keeps the "Label — description" form that splitTooltipText needs.
constexpr std::string_view kDottedTimingText = "Dotted Timing — Multiply note durations by 1.5×";
constexpr std::string_view kDuplicateText =
    "Duplicate — Insert an identical copy of the chord directly after it";
constexpr std::string_view kSplitText =
    "Split — Cut card in half, doubling it within the same duration";
constexpr std::string_view kJoinText = "Join Selected — Consolidate adjacent selected chords";
constexpr std::string_view kDeleteText = "Delete — Remove the chord from the timeline";
constexpr std::string_view kMultiSelectionText =
    "Multi-Selection — Pick several chords at once, or click colored card headers";
constexpr std::string_view kSelectAllText = "Select All — Select all chords in the timeline";
constexpr std::string_view kCutText = "Cut — Remove the selected chord, saving it to the clipboard";
constexpr std::string_view kCopyNameText = "Copy Name — Copy the standard chord symbol text";
constexpr std::string_view kCopyRomanText = "Copy Roman — Copy the analyzed Roman numeral text";
constexpr std::string_view kPasteClipboardText =
    "Paste Clipboard — Overwrite selection with copied content";
constexpr std::string_view kPasteSpliceText =
    "Paste Splice — Insert clipboard content after the selected chord, shifting later ones right";
constexpr std::string_view kSemitoneText =
    "Semitone — Transpose the selected chords by one semitone";
constexpr std::string_view kStretchText =
    "Stretch — Expand or contract the voicing's pitch spacing, relative to the bass note";
constexpr std::string_view kKeyboardViewText =
    "Keyboard View — Notes of the current chord shown on the virtual piano";
constexpr std::string_view kPreviewText = "Preview — Hold to hear a suggestion without adding it";
constexpr std::string_view kAddSuggestionText =
    "Add Chord — Insert a suggestion into the progression";

// Descriptions the reference words differently from the tooltip.
constexpr std::string_view kArpeggiatorDescription =
    "Break chords into a played pattern rather than sounding them as blocks.";
constexpr std::string_view kFreeRunDescription =
    "Let the arpeggio pattern cycle continuously across chord changes, rather than restarting "
    "on each one.";
constexpr std::string_view kStandardVoicingDescription =
    "Lock the chord's exact notes as a custom cluster, instead of following the voicing "
    "controls.";
constexpr std::string_view kThemeModeDescription = "Switch between the light and dark theme.";
constexpr std::string_view kThemeModeText = "Theme Mode — Switch between the light and dark theme";

// The tooltips of complexity options 0 to 5 become the Complexity entry's children.
constexpr std::array<std::string_view, 6> kComplexityChildren{
    kComplexityOptions[0].tooltip, kComplexityOptions[1].tooltip, kComplexityOptions[2].tooltip,
    kComplexityOptions[3].tooltip, kComplexityOptions[4].tooltip, kComplexityOptions[5].tooltip};
// Arp mode tooltips 1 to 4 become children; index 0 is not listed.
constexpr std::array<std::string_view, 4> kArpModeChildren{
    kArpModeTooltips[1], kArpModeTooltips[2], kArpModeTooltips[3], kArpModeTooltips[4]};

// Found by a compile-time linear search. A kind with no button gives an empty text, which then
// fails the separator check in parameterReference.
constexpr std::string_view transformTooltip(TransformKind kind) {
  for (const TransformButtonText& button : kTransformButtons)
    if (button.kind == kind) return button.tooltip;
  return {};
}
// A kind that is not listed silently yields the first stepper's texts.
constexpr const StepperText& stepper(StepperKind kind) {
  for (const StepperText& text : kSteppers)
    if (text.kind == kind) return text;
  return kSteppers[0];
}

// Positional fields are text, description and children, as in the Complexity row. Designated rows
// add a shortcut string or key tokens instead.
constexpr ReferenceEntrySpec kHeaderEntries[] = {
    {kKeyTooltip},
    {kMoodTooltip},
    {kDetectedText},
    {kComplexityTooltip, {}, kComplexityChildren},
    {.text = kTypeInTooltip, .shortcut = kTypeInShortcut},
    {.text = kRegenerateTooltip, .shortcut = kRegenerateShortcut},
    {.text = kUndoTooltip, .keys = kUndoKeys},
    {.text = kRedoTooltip, .keys = kRedoKeys},
    {kSwitchToFlatsTooltip},
};

constexpr ReferenceEntrySpec kTransportEntries[] = {
    {.text = kPlayTooltip, .shortcut = kPlayShortcut},
    {kTempoTooltip},
    {kBpmDownTooltip},
    {kBpmUpTooltip},
    {kLoopTooltip},
    {kLoopSettingsTooltip},
    {.text = kLoopSelectionTooltip, .shortcut = kLoopSelectionShortcut},
    {kLoopResetTooltip},
    {kLoopCropTooltip},
    {kLoopEnableTooltip},
    {kArpOnTooltip, kArpeggiatorDescription, kArpModeChildren},
    {kArpSettingsTooltip},
    {kArpRateTooltip},
    {kArpModeTooltip},
    {kArpTimingTooltip},
    {kDottedTimingText},
    {kRetriggerOffTooltip, kFreeRunDescription},
    {.text = kMetronomeOnTooltip, .shortcut = kMetronomeShortcut},
    {kVolumeTooltip},
    {.text = kMuteTooltip, .shortcut = kMuteShortcut},
    {kAudioTooltip},
    {kEnvelopeUpTooltip},
    {kToneUpTooltip},
    {kMidiTooltip},
    {.text = kMidiArmTooltip, .shortcut = kMidiArmShortcut},
    {kMidiInModeTooltip, {}, kMidiInModeTooltips},
    {kMidiInDeviceTooltip},
    {kMidiInChannelTooltip},
    {kMidiOutDeviceTooltip},
    {kMidiOutChannelTooltip},
    {kMidiInLightTooltip},
    {kMidiOutLightTooltip},
};

constexpr ReferenceEntrySpec kTimelineEntries[] = {
    {tl::kAddChordTooltip},
    {tl::kHeaderTooltip},
    {.text = tl::kAuditionTooltip, .shortcut = tl::kAuditionShortcut},
    {.text = tl::kLockTooltip, .shortcut = tl::kLockShortcut},
    {tl::kResizeLeftTooltip},
    {tl::kResizeRightTooltip},
    {.text = kDuplicateText, .keys = shortcutKeys("Duplicate")},
    {.text = kSplitText, .keys = shortcutKeys("Split chord")},
    {.text = kJoinText, .keys = shortcutKeys("Join chords")},
    {.text = kDeleteText, .keys = shortcutKeys("Delete selected")},
    {tl::kMoveLoopTooltip},
    {tl::kLoopStartTooltip},
    {tl::kLoopEndTooltip},
    {tl::kScrollLeftTooltip},
};

constexpr ReferenceEntrySpec kEditingEntries[] = {
    {kApproxTooltip},
    {.text = kEditChordTooltip, .shortcut = kEditChordShortcut},
    {kSymbolFieldTooltip},
    {kNotesFieldTooltip},
    {kCustomOffTooltip, kStandardVoicingDescription},
    {kMultiSelectionText},
    {.text = kSelectAllText, .keys = shortcutKeys("Select all")},
    {kAnalysisTooltip},
    {kAnalysisComplexityTooltip},
    {kClipboardTooltip},
    {.text = kCutText, .keys = shortcutKeys("Cut chord")},
    {.text = kCopyNameText, .keys = shortcutKeys("Copy chord")},
    {.text = kCopyRomanText, .keys = shortcutKeys("Copy Roman numeral")},
    {.text = kPasteClipboardText, .keys = shortcutKeys("Paste over selection")},
    {.text = kPasteSpliceText, .keys = shortcutKeys("Paste splice")},
};

// Listed in display order. The Dirt stepper's up tooltip is shown among the transforms.
constexpr ReferenceEntrySpec kTransformEntries[] = {
    {kComplexityBoxTooltip},
    {kComplexityLevelTooltip},
    {kChordTypeTooltip},
    {transformTooltip(TransformKind::Para)},
    {transformTooltip(TransformKind::Lead)},
    {transformTooltip(TransformKind::Rel)},
    {transformTooltip(TransformKind::Slide)},
    {transformTooltip(TransformKind::Func)},
    {transformTooltip(TransformKind::Modal)},
    {transformTooltip(TransformKind::Flip)},
    {transformTooltip(TransformKind::Spin)},
    {transformTooltip(TransformKind::Surprise)},
    {transformTooltip(TransformKind::Conform)},
    {stepper(StepperKind::Dirt).up.tooltipOne},
    {transformTooltip(TransformKind::Bridge)},
    {transformTooltip(TransformKind::Smooth)},
    {kSuggestNextTooltip},
};

// Each stepper contributes an up and a down entry, each with its own shortcut.
constexpr ReferenceEntrySpec kVoicingEntries[] = {
    {kSemitoneText},
    {.text = stepper(StepperKind::Semitone).up.tooltipOne,
     .shortcut = stepper(StepperKind::Semitone).up.shortcut},
    {.text = stepper(StepperKind::Semitone).down.tooltipOne,
     .shortcut = stepper(StepperKind::Semitone).down.shortcut},
    {.text = stepper(StepperKind::Degree).up.tooltipOne,
     .shortcut = stepper(StepperKind::Degree).up.shortcut},
    {.text = stepper(StepperKind::Degree).down.tooltipOne,
     .shortcut = stepper(StepperKind::Degree).down.shortcut},
    {.text = stepper(StepperKind::Octave).up.tooltipOne,
     .shortcut = stepper(StepperKind::Octave).up.shortcut},
    {.text = stepper(StepperKind::Octave).down.tooltipOne,
     .shortcut = stepper(StepperKind::Octave).down.shortcut},
    {.text = stepper(StepperKind::Inversion).up.tooltipOne,
     .shortcut = stepper(StepperKind::Inversion).up.shortcut},
    {.text = stepper(StepperKind::Inversion).down.tooltipOne,
     .shortcut = stepper(StepperKind::Inversion).down.shortcut},
    {kRootTooltipOne},
    {kStretchText},
    {stepper(StepperKind::Stretch).up.tooltipOne},
    {stepper(StepperKind::Stretch).down.tooltipOne},
    {kRevoiceTooltip},
    {kCardVoicingCaptionTooltip},
    {kFollowGlobalTooltip},
};

constexpr ReferenceEntrySpec kLengthEntries[] = {
    {.text = kLengthenTooltip, .shortcut = kLengthenShortcut},
    {.text = kShortenTooltip, .shortcut = kShortenShortcut},
    {.text = kLockLengthTooltip, .shortcut = kLengthLockShortcut},
    {kMoveLeftTooltip},
    {kMoveRightTooltip},
};

constexpr ReferenceEntrySpec kSuggestEntries[] = {
    {kPreviewText},
    {kAddSuggestionText},
    {kAppendModeTooltip},
    {kCloseSuggestionsTooltip},
};

constexpr ReferenceEntrySpec kPianoEntries[] = {
    {kKeyboardViewText},
    {kPerformanceVoicingTooltip},
    {kExtractTooltip},
    {kDeletePresetsTooltip},
};

constexpr ReferenceEntrySpec kFileEntries[] = {
    {kImportTooltip}, {kExportMidiTooltip}, {kExportWavTooltip},
    {kShareTooltip},  {kPasteTooltip},      {kThemeModeText, kThemeModeDescription},
    {kHelpTooltip},
};

// Group order is the order shown in the reference and the order the screenshot tool indexes, with
// 0 being "Header".
constexpr ReferenceGroupSpec kGroups[] = {
    {"Header", "The top bar: key, mood, complexity, and the generation and history controls.",
     kHeaderEntries},
    {"Transport", "Playback, tempo, arpeggiator and MIDI routing.", kTransportEntries},
    {"Timeline & chord cards", "The strip of chord cards and the loop brackets above them.",
     kTimelineEntries},
    {"Editing", "The Inspector, below the timeline, acting on the current selection.",
     kEditingEntries},
    {"Transform",
     "The Inspector row that changes WHICH chord a card is. PARA / LEAD / REL / SLIDE are the "
     "Neo-Riemannian transforms.",
     kTransformEntries},
    {"Voicing & Pitch",
     "The Inspector row that leaves the chord alone and changes how it sounds — notes, register, "
     "and spacing. Steppers act on every selected chord; shown here for a single selection.",
     kVoicingEntries},
    {"Length & order",
     "The Inspector controls that change a chord's duration and its place in the timeline, "
     "leaving the chord itself alone. Steppers act on every selected chord.",
     kLengthEntries},
    {"Suggest Next", "The panel that opens from the Inspector's Suggest Next button.",
     kSuggestEntries},
    {"Piano & voicing", "The keyboard along the bottom.", kPianoEntries},
    {"File, sharing & support", "The bar across the bottom.", kFileEntries},
};

}  // namespace

// Views the static table, so the span stays valid for the whole program.
std::span<const ReferenceGroupSpec> parameterReferenceGroups() { return kGroups; }

// Splits at the first kTooltipSeparator. With the " — " named in the error text, "Duplicate —
// Insert an identical copy…" gives the label "Duplicate" and the rest as the description, with no
// children yet. Any later separator stays in the description.
std::optional<ReferenceItem> splitTooltipText(std::string_view text) {
  const size_t at = text.find(kTooltipSeparator);
  if (at == std::string_view::npos) return std::nullopt;
  return ReferenceItem{
      std::string(text.substr(0, at)), std::string(text.substr(at + kTooltipSeparator.size())), {}};
}

namespace {

// The text as its control's tooltip shows it, shortcut hint included.
std::string shownText(const ReferenceEntrySpec& entry) {
  // Key tokens win over a shortcut string when a spec has both. The platform is chosen at run time
  // from isApplePlatform.
  if (!entry.keys.empty())
    return withShortcutHint(entry.text, entry.keys.tokens(),
                            isApplePlatform() ? KeyPlatform::Apple : KeyPlatform::Other);
  if (!entry.shortcut.empty()) return tooltipWithShortcut(entry.text, entry.shortcut);
  return std::string(entry.text);
}

std::string missingSeparator(std::string_view text) {
  return "A parameter reference text has no \" — \": " + std::string(text);
}

}  // namespace

ParameterReference parameterReference(std::span<const ReferenceGroupSpec> table) {
  ParameterReference built;
  for (const ReferenceGroupSpec& row : table) {
    ReferenceGroup group{std::string(row.title), std::string(row.where), {}};
    for (const ReferenceEntrySpec& entry : row.entries) {
      const std::string text = shownText(entry);
      std::optional<ReferenceItem> item = splitTooltipText(text);
      // On failure the groups built so far are dropped: the result carries no groups, only the
      // message naming the text.
      if (!item) return {{}, missingSeparator(text)};
      // Applied after the split, so the shortcut hint rendered into the tooltip's description is
      // replaced together with it.
      if (!entry.description.empty()) item->description = std::string(entry.description);
      for (std::string_view childText : entry.children) {
        // Children are split as written, with no shortcut hint and no description override.
        std::optional<ReferenceItem> child = splitTooltipText(childText);
        if (!child) return {{}, missingSeparator(childText)};
        item->children.push_back(std::move(*child));
      }
      group.items.push_back(std::move(*item));
    }
    built.groups.push_back(std::move(group));
  }
  return built;
}

// Each item is followed directly by its children. Reference entries carry no key tokens, so they
// tie on the key-count rank in search.
std::vector<HelpEntry> parameterReferenceEntries(const std::vector<ReferenceGroup>& groups) {
  std::vector<HelpEntry> entries;
  for (const ReferenceGroup& group : groups)
    for (const ReferenceItem& item : group.items) {
      entries.push_back({.chapter = HelpChapter::ParameterReference,
                         .section = group.title,
                         .title = item.label,
                         .body = item.description,
                         .keys = {},
                         .alternative = {}});
      for (const ReferenceItem& child : item.children)
        entries.push_back({.chapter = HelpChapter::ParameterReference,
                           .section = group.title + std::string(kChapterPathSeparator) + item.label,
                           .title = child.label,
                           .body = child.description,
                           .keys = {},
                           .alternative = {}});
    }
  return entries;
}

}  // namespace zandiro
