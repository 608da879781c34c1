/*
 * Builds a list of the texts the interface can show, each paired with the name of the place that
 * shows it. uiTextCatalogue calls one add function per region in a fixed order. Each function
 * first names its place with Catalogue::at, then adds constants, table entries and texts made by
 * running the real formatting functions over every combination of their inputs: roots, modes,
 * spellings, counts and both key platforms. Catalogue drops empty texts and a text repeated within
 * one place, and keeps the first-seen order. Each legal document goes in as one whole plain text.
 */
#include "host/ui_text_catalogue.h"

#include <initializer_list>
#include <set>
#include <utility>

#include "engine/arpeggio.h"
#include "engine/voicing.h"
#include "host/application_menu.h"
#include "host/legal_documents.h"
#include "model/chord.h"
#include "model/version.h"
#include "state/key_map.h"
#include "state/shortcut_list.h"
#include "state/store.h"
#include "state/suggest_panel.h"
#include "state/transform_row_texts.h"
#include "theory/make_chord.h"
#include "theory/music_types.h"
#include "theory/note_names.h"
#include "theory/quality_table.h"
#include "ui/file_bar/file_bar_texts.h"
#include "ui/frame/error_screen.h"
#include "ui/frame/history_button.h"
#include "ui/frame/status_line.h"
#include "ui/frame/theme_switch.h"
#include "ui/header/arp_label.h"
#include "ui/header/detected_key.h"
#include "ui/header/header_texts.h"
#include "ui/header/midi_panel_entries.h"
#include "ui/header/regenerate_label.h"
#include "ui/header/transport_rules.h"
#include "ui/header/transport_texts.h"
#include "ui/header/volume_bars.h"
#include "ui/help/help_search.h"
#include "ui/help/help_texts.h"
#include "ui/help/how_it_works.h"
#include "ui/help/parameter_reference.h"
#include "ui/timeline/card_menu.h"
#include "ui/timeline/card_text.h"
#include "ui/timeline/timeline_texts.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

namespace {

// Both spellings, so every sharp and flat form of a note name is generated.
constexpr std::array<Accidentals, 2> kAccidentals{Accidentals::Sharp, Accidentals::Flat};
// Sixteen beats bounds the length labels and the sample loop range.
constexpr int kLongestChordBeats = 16;
// The Regenerate texts are generated for progressions of 1 to 32 chords.
constexpr int kMostChordsCounted = 32;

// Gathers texts under the name of the place that shows them, each once.
class Catalogue {
 public:
  // Every later add files its text under `place`. The view is kept, not copied, so the text must
  // outlive the catalogue; the callers pass string literals.
  void at(std::string_view place) { where = place; }

  // A text is kept only if it is not empty and its (place, text) pair is new. The same text under
  // two places is therefore listed once in each.
  void add(std::string_view text) {
    if (!text.empty() && seen.emplace(where, std::string(text)).second)
      texts.push_back({where, std::string(text)});
  }
  void addEach(std::initializer_list<std::string_view> list) {
    for (std::string_view text : list) add(text);
  }
  // Takes any range whose elements convert to string_view: arrays of views, strings or literals.
  template <typename Texts>
  void addAll(const Texts& list) {
    for (const auto& text : list) add(std::string_view(text));
  }
  // A tooltip as both platforms write its key combination.
  void addWithShortcut(std::string_view text, std::string_view combination) {
    add(text);
    add(tooltipWithShortcut(text, combination, true));
    add(tooltipWithShortcut(text, combination, false));
  }
  // The temporary std::string lives until the end of the full expression, and add copies the text
  // before then.
  void addJuce(const juce::String& text) { add(std::string_view(text.toStdString())); }

  // Hands back the gathered texts in the order they were first added.
  std::vector<CatalogueText> take() { return std::move(texts); }

 private:
  // The current place; empty until the first at() call.
  std::string_view where;
  std::vector<CatalogueText> texts;
  // Every (place, text) added so far, checked by add before a text is appended.
  std::set<std::pair<std::string_view, std::string>> seen;
};

// Header captions, tooltips and names, then every Regenerate label and tooltip, then the
// detected-key texts for all 12 roots, every mode and both spellings.
void addHeader(Catalogue& c) {
  c.at("header");
  c.addEach(
      {kKeyCaption,           kKeyTooltip,         kKeyAccessibleName,      kMoodCaption,
       kMoodTooltip,          kDetectedCaption,    kDetectedAccessibleName, kSwitchToSharpsTooltip,
       kSwitchToFlatsTooltip, kSwitchToSharpsName, kSwitchToFlatsName,      kComplexityCaption,
       kComplexityTooltip,    kTypeInCaption,      kTypeInButtonText,       kTypeInAccessibleName,
       kTypeInPlaceholder,    kTypeInSave,         kTypeInCancel,           kAllLockedTooltip});
  c.addAll(kMoodLabels);
  for (const ComplexityOption& option : kComplexityOptions)
    c.addEach({option.label, option.tooltip});
  c.addWithShortcut(kTypeInTooltip, kTypeInShortcut);
  c.addAll(kSharpNoteNames);
  c.addAll(kFlatNoteNames);

  // Every label and tooltip the Regenerate button can show.
  for (int chords = 1; chords <= kMostChordsCounted; ++chords)
    for (int locked : {0, 1, chords}) {
      std::vector<bool> flags(static_cast<size_t>(chords), false);
      // The first `locked` chords are marked locked. For example, 3 chords with 1 locked gives
      // {true, false, false}.
      for (int i = 0; i < locked; ++i) flags[static_cast<size_t>(i)] = true;
      const RegenerateView view = regenerateView(flags, static_cast<size_t>(chords));
      c.add(view.label);
      // When the view shows a shortcut, the tooltip goes in bare and in both platforms' notations;
      // otherwise only the bare tooltip is added.
      if (view.showsShortcut)
        c.addWithShortcut(view.tooltip, kRegenerateShortcut);
      else
        c.add(view.tooltip);
    }

  for (Accidentals accidentals : kAccidentals)
    for (int root = 0; root < 12; ++root)
      for (Mode mode : kModes) {
        const Key key{root, mode};
        c.add(detectedKeyLabel(key, accidentals));
        // Each tooltip is generated with its flag both true and false, so both wordings are
        // covered.
        c.add(detectedKeyTooltip(key, true, accidentals));
        c.add(detectedKeyTooltip(key, false, accidentals));
      }
}

// Transport bar constants and tooltips, arp and MIDI labels, plus generated arp-toggle,
// loop-range, volume and channel texts.
void addTransport(Catalogue& c) {
  c.at("transport bar");
  c.addEach({kPlayLabel,
             kStopLabel,
             kMidiArmLabel,
             kMidiArmAccessibleName,
             kCloseLabel,
             kCloseTooltip,
             kCloseAccessibleName,
             kAudioLabel,
             kAudioTooltip,
             kMidiLabel,
             kMidiTooltip,
             kMidiInLightTooltip,
             kMidiOutLightTooltip,
             kLoopLabel,
             kLoopTooltip,
             kLoopOffName,
             kLoopOnName,
             kLoopSettingsName,
             kLoopSettingsTooltip,
             kArpOnName,
             kArpOffName,
             kArpOffTooltip,
             kArpOnTooltip,
             kArpSettingsName,
             kArpSettingsTooltip,
             kBpmDownTooltip,
             kBpmUpTooltip,
             kBpmDownName,
             kBpmUpName,
             kTempoTooltip,
             kTempoName,
             kMetronomeOnName,
             kMetronomeOffName,
             kLoopSelectionLabel,
             kLoopSelectionName,
             kLoopResetLabel,
             kLoopResetTooltip,
             kLoopResetName,
             kLoopCropLabel,
             kLoopCropTooltip,
             kLoopCropName,
             kLoopDisableLabel,
             kLoopEnableLabel,
             kLoopDisableTooltip,
             kLoopEnableTooltip,
             kLoopDisableName,
             kLoopEnableName,
             kArpRateTooltip,
             kArpTimingTooltip,
             kArpModeTooltip,
             kRetriggerOnTooltip,
             kRetriggerOffTooltip,
             kRetriggerName,
             kEnvelopeLabel,
             kEnvelopeDownTooltip,
             kEnvelopeUpTooltip,
             kEnvelopeFieldTooltip,
             kEnvelopeDownName,
             kEnvelopeUpName,
             kEnvelopeFieldName,
             kToneLabel,
             kToneDownTooltip,
             kToneUpTooltip,
             kToneFieldTooltip,
             kToneDownName,
             kToneUpName,
             kToneFieldName,
             kMidiInModeTooltip,
             kMidiInDeviceTooltip,
             kMidiInChannelTooltip,
             kMidiOutDeviceTooltip,
             kMidiOutChannelTooltip,
             kMuteName,
             kVolumeTooltip,
             kVolumeName,
             kMutedValueText,
             kMidiInOffEntry,
             kMidiOutOffEntry});
  c.addWithShortcut(kPlayTooltip, kPlayShortcut);
  // Play and Stop share one shortcut, as do the arm and disarm, metronome on and off, and mute and
  // unmute pairs.
  c.addWithShortcut(kStopTooltip, kPlayShortcut);
  c.addWithShortcut(kMidiArmTooltip, kMidiArmShortcut);
  c.addWithShortcut(kMidiDisarmTooltip, kMidiArmShortcut);
  c.addWithShortcut(kMetronomeOnTooltip, kMetronomeShortcut);
  c.addWithShortcut(kMetronomeOffTooltip, kMetronomeShortcut);
  c.addWithShortcut(kLoopSelectionTooltip, kLoopSelectionShortcut);
  c.addWithShortcut(kMuteTooltip, kMuteShortcut);
  c.addWithShortcut(kUnmuteTooltip, kMuteShortcut);
  c.addAll(kArpModeLabels);
  c.addAll(kArpModeSymbols);
  c.addAll(kArpModeTooltips);
  c.addAll(kArpTimingLabels);
  c.addAll(kArpRateLabels);
  c.addAll(kMidiInModeLabels);
  c.addAll(kMidiInModeTooltips);

  // Each arp mode and rate with triplet and dotted each off and on gives four label variants per
  // pair, including both flags on together.
  for (ArpMode mode : kArpModes)
    for (ArpRate rate : kArpRates)
      for (bool triplet : {false, true})
        for (bool dotted : {false, true}) c.add(arpToggleLabel(mode, rate, triplet, dotted));

  // A loop from beat 0 to beat 16 gives one sample range text.
  WorkbenchState loop;
  loop.loopStart = 0;
  loop.loopEnd = kLongestChordBeats;
  c.add(loopRangeText(loop));
  // Volume texts from -40 to +6 dB in 1 dB steps, 47 values in all.
  for (int db = -40; db <= 6; ++db) c.add(volumeText(db));
  c.addAll(inputChannelEntries(0).labels);
  c.addAll(outputChannelEntries(1).labels);
}

void addCards(Catalogue& c) {
  namespace t = timeline_texts;
  c.at("timeline");
  c.addEach({t::kHeaderTooltip,
             t::kChordOptions,
             t::kSelectionOptions,
             t::kChordMenuTooltip,
             t::kSelectionMenuTooltip,
             t::kLengthLockedTooltip,
             t::kAuditionName,
             t::kAuditionIdle,
             t::kAuditionPlaying,
             t::kAuditionIdleShort,
             t::kAuditionPlayingShort,
             t::kResizeRightTooltip,
             t::kResizeLeftTooltip,
             t::kResizeRightName,
             t::kResizeLeftName,
             t::kAddChordTooltip,
             t::kAddChordName,
             t::kScrollLeftTooltip,
             t::kScrollRightTooltip,
             t::kScrollLeftName,
             t::kScrollRightName,
             t::kLoopStartTooltip,
             t::kLoopEndTooltip,
             t::kMoveLoopTooltip,
             t::kGroupedStatus,
             t::kApprox,
             t::kDash});
  c.addWithShortcut(t::kLockTooltip, t::kLockShortcut);
  c.addWithShortcut(t::kUnlockTooltip, t::kLockShortcut);
  c.addWithShortcut(t::kAuditionTooltip, t::kAuditionShortcut);
  // Length labels from 1 to 16 beats.
  for (int beats = 1; beats <= kLongestChordBeats; ++beats) c.add(lengthLabel(beats));

  // A card names its chord, numeral and function relative to the key, so
  // every root over one key of each mode meets every relation there is.
  for (Accidentals accidentals : kAccidentals)
    for (Mode mode : kModes)
      for (const QualityDef& quality : kQualityTable)
        for (int root = 0; root < 12; ++root) {
          // Only the root and the quality name are filled in before makeChord builds the chord.
          Chord fields;
          fields.root = root;
          fields.type = std::string(quality.name);
          // The key's root is always 0, so the 12 roots cover every interval from the key's root
          // in each mode.
          const CardText card = describeCard(makeChord(fields), Key{0, mode}, accidentals);
          c.addEach({card.name, card.numeral, card.function});
        }
  // The rest is described once, against key root 0 in major with sharps.
  Chord rest;
  rest.type = std::string(kRest);
  const CardText restCard = describeCard(makeChord(rest), Key{0, Mode::Major}, Accidentals::Sharp);
  c.addEach({restCard.name, restCard.numeral, restCard.function});
}

// Builds a Store, appends two 2-beat rests to its starting progression and reads the card menus
// for four selections: the first chord alone, the last alone, the first two, and the last two.
void addCardMenus(Catalogue& c) {
  c.at("card menu");
  Store store;
  Chord rest;
  rest.type = std::string(kRest);
  rest.durationBeats = 2;
  Progression chords = store.state().progression;
  chords.push_back(makeChord(rest));
  chords.push_back(makeChord(rest));
  store.setProgression(chords, "");
  // With the two rests appended, last is at least 1, so last - 1 is a valid index. With an empty
  // starting progression, last is 1 and the final selection is {0, 1}.
  const int last = static_cast<int>(chords.size()) - 1;
  // A runner that ignores its work, so building the menus performs none of their actions.
  const auto runNothing = [](const std::function<void()>&) {};
  const auto addMenu = [&](int index) {
    for (const MenuAction& action : cardMenuActions(store, index, runNothing)) {
      c.addJuce(action.label);
      // Items without a shortcut give an empty description, which add drops.
      c.addJuce(action.shortcut);
    }
  };
  store.select(std::vector<int>{0});
  addMenu(0);
  store.select(std::vector<int>{last});
  addMenu(last);
  store.select(std::vector<int>{0, 1});
  addMenu(0);
  store.select(std::vector<int>{last - 1, last});
  addMenu(last);
}

// Error screen texts, the theme switch's tooltip and name for each theme, and the Undo and Redo
// tooltips on both key platforms.
void addFrame(Catalogue& c) {
  c.at("frame");
  c.addEach({kErrorHeading, kErrorExplanation, kResetSessionLabel, kWarningSign, kResetWarning});
  for (Theme theme : {Theme::Light, Theme::Dark}) {
    c.addJuce(ThemeSwitch::tooltipFor(theme));
    c.addJuce(ThemeSwitch::accessibleNameFor(theme));
  }
  for (HistoryStep step : {HistoryStep::Undo, HistoryStep::Redo})
    for (KeyPlatform platform : {KeyPlatform::Apple, KeyPlatform::Other})
      c.add(historyTooltipText(step, platform));
}

// File bar labels, names, tooltips and status messages, with the Reset tooltip in its shortcut
// forms.
void addFileBar(Catalogue& c) {
  c.at("file bar");
  c.addEach({kImportTooltip,
             kImportAccessibleName,
             kImportChooserTitle,
             kExportMidiLabel,
             kExportWavLabel,
             kExportWavBusyLabel,
             kExportMidiAccessibleName,
             kExportWavAccessibleName,
             kExportMidiTooltip,
             kExportWavTooltip,
             kSaveChooserTitle,
             kShareLabel,
             kPasteLabel,
             kShareAccessibleName,
             kPasteAccessibleName,
             kShareTooltip,
             kPasteTooltip,
             kResetAccessibleName,
             kConfirmResetTooltip,
             kHelpAccessibleName,
             kHelpTooltip,
             kLinkTooLargeStatus,
             kCopyBlockedStatus,
             kClipboardUnreadableStatus,
             kNotALinkStatus,
             kSavedStatus,
             kSaveFailedStatus});
  c.addWithShortcut(kResetTooltip, kResetShortcut);
}

// Help drawer texts: fixed strings, the version line, chapter titles, link rows, how-it-works
// sections, the parameter reference and the search result statuses.
void addHelpDrawer(Catalogue& c) {
  c.at("help drawer");
  c.addEach({kHelpDrawerTitle, kHelpCloseName, kProductName, kTagline, kSearchPlaceholder,
             kSearchName, kClearSearchName, kClearSearchTooltip, kShortcutsIntroduction, kOrWord,
             kChapterPathSeparator, kExternalMark, kWebsiteLinkName, kCommunityLinkName,
             kPrivacyNote, kHowItWorksIntroduction, "›"});
  // The version line is joined from its prefix and the version constant.
  c.add(std::string(kVersionPrefix) + std::string(kVersion));
  c.addAll(kHelpChapterTitles);
  for (const HelpLinkRow& row : kHelpLinkRows) c.add(row.label);
  for (const HowItWorksSection& section : kHowItWorks) c.add(section.heading);
  // How-it-works entries are built per platform, so both platforms' bodies are collected.
  for (KeyPlatform platform : {KeyPlatform::Apple, KeyPlatform::Other})
    for (const HelpEntry& entry : howItWorksEntries(platform)) c.add(entry.body);
  c.add(kReferenceIntroduction);
  // The reference goes one level deep: each item and each of its children gives a label and a
  // description.
  for (const ReferenceGroup& group : parameterReference().groups) {
    c.addEach({group.title, group.where});
    for (const ReferenceItem& item : group.items) {
      c.addEach({item.label, item.description});
      for (const ReferenceItem& child : item.children) c.addEach({child.label, child.description});
    }
  }
  // The shortcut hints in both platforms' notations.
  for (const ReferenceGroupSpec& group : parameterReferenceGroups())
    for (const ReferenceEntrySpec& entry : group.entries)
      if (!entry.shortcut.empty()) {
        c.addWithShortcut(entry.text, entry.shortcut);
      } else if (!entry.keys.empty()) {
        for (KeyPlatform platform : {KeyPlatform::Apple, KeyPlatform::Other})
          c.add(withShortcutHint(entry.text, entry.keys.tokens(), platform));
      }
  // Result counts 0, 1 and 2 for a sample query.
  c.add(helpResultsStatus("undo", 0));
  c.add(helpResultsStatus("undo", 1));
  c.add(helpResultsStatus("undo", 2));
}

// The shortcut list's groups, with each entry's keys and alternative keys written for both
// platforms, both key by key and as one inline shortcut.
void addShortcutList(Catalogue& c) {
  c.at("shortcut list");
  c.add(kShortcutIntroduction);
  for (const ShortcutGroup& group : kShortcutGroups) {
    c.add(group.title);
    for (const ShortcutEntry& entry : group.entries) {
      c.addEach({entry.label, entry.note});
      for (KeyPlatform platform : {KeyPlatform::Apple, KeyPlatform::Other})
        for (const KeyTokens& keys : {entry.keys, entry.alternative}) {
          c.addAll(writtenKeys(keys.tokens(), platform));
          c.add(inlineShortcut(keys.tokens(), platform));
        }
    }
  }
}

// A menu built with empty actions, used only to read its bar names and items.
void addApplicationMenu(Catalogue& c) {
  c.at("menu bar");
  ApplicationMenu menu{MenuActions{}};
  const juce::StringArray names = menu.getMenuBarNames();
  for (int i = 0; i < names.size(); ++i) {
    c.addJuce(names[i]);
    const juce::PopupMenu items = menu.getMenuForIndex(i, names[i]);
    // The iterator is told to search recursively, so items inside submenus are collected too.
    for (juce::PopupMenu::MenuItemIterator item(items, true); item.next();) {
      c.addJuce(item.getItem().text);
      c.addJuce(item.getItem().shortcutKeyDescription);
    }
  }
}

// Each document the help drawer links to, as one text; an address with no document returns none
// and is skipped.
void addLegalDocuments(Catalogue& c) {
  c.at("document windows");
  for (std::string_view address :
       {"legal/privacy-policy.html", "legal/terms-of-use.html", "legal/third-party-notices.txt"})
    if (auto text = legalDocumentText(address)) c.add(*text);
}

// The heading of a tooltip, which is also its button's accessible name.
std::string_view headingOf(std::string_view tooltip) {
  // Everything before the first " — ". A tooltip without it comes back whole, since find yields
  // npos and substr then keeps the rest.
  return tooltip.substr(0, tooltip.find(" — "));
}

// Inspector row texts. It also gathers every status a change can report, so that each can be
// joined with each refusal message at the end.
void addInspectorRows(Catalogue& c) {
  c.at("inspector rows");
  c.addEach({kTransformCaption, kVoicingPitchCaption, kFlipAllStatus, kFlipAllTooltip,
             kConformSpentOne, kConformSpentSeveral, kOctaveMany});
  c.addAll(kBridgeDisabledTooltips);
  c.addAll(kSmoothDisabledTooltips);
  // Flip-all starts the list of statuses that can be refused.
  std::vector<std::string_view> statuses{kFlipAllStatus};
  for (const TransformButtonText& button : kTransformButtons) {
    c.addEach({button.label, button.status, button.tooltip, button.spentTooltip,
               headingOf(button.tooltip)});
    statuses.push_back(button.status);
  }
  for (const StepperText& stepper : kSteppers) {
    c.add(stepper.caption);
    // Each stepper has a down side and an up side, each with single and several wordings.
    for (const StepperDirectionText* side : {&stepper.down, &stepper.up}) {
      c.addEach({side->statusOne, side->statusSeveral, side->disabledTooltip,
                 headingOf(side->tooltipOne), headingOf(side->disabledTooltip)});
      for (std::string_view tooltip : {side->tooltipOne, side->tooltipSeveral}) {
        // A side without a shortcut contributes only its bare tooltips.
        if (side->shortcut.empty())
          c.add(tooltip);
        else
          c.addWithShortcut(tooltip, side->shortcut);
      }
      statuses.insert(statuses.end(), {side->statusOne, side->statusSeveral});
    }
  }
  // The third stepper's caption joined to each octave number from 0 to 8, and then to kOctaveMany.
  for (int octave = 0; octave <= 8; ++octave)
    c.add(std::string(kSteppers[2].caption) + std::to_string(octave));
  c.add(std::string(kSteppers[2].caption) + std::string(kOctaveMany));
  c.addEach({kComplexityBoxCaption,
             kComplexityBoxTooltip,
             kComplexityLevelLabel,
             kComplexityLevelStatus,
             kComplexityLevelTooltip,
             kChordTypeLabel,
             kChordTypeStatus,
             kChordTypeTooltip,
             kRootLabel,
             kRootStatusOne,
             kRootStatusSeveral,
             kRootTooltipOne,
             kRootTooltipSeveral,
             kRootSpentOne,
             kRootSpentSeveral,
             kFitLabel,
             kFitStatus,
             kFitTooFew,
             kFitSpentAll,
             kFitSpentSeveral,
             kFitSpentOne,
             kFitAllTooltip,
             kFitSeveralTooltip,
             kFitOneTooltip,
             kCardVoicingCaption,
             kCardVoicingCaptionTooltip,
             kCardVoicingName,
             kVoicingMany,
             kVoicingManyLabel,
             kVoicingCustom,
             kVoicingCustomLabel,
             kVoicingSeparator,
             kRevoiceName,
             kRevoiceStatus,
             kRevoiceTooltip,
             kFollowGlobalName,
             kFollowGlobalTooltip});
  c.addAll(kVoicingStyles);
  statuses.insert(statuses.end(), {kComplexityLevelStatus, kChordTypeStatus, kRootStatusOne,
                                   kRootStatusSeveral, kFitStatus, kRevoiceStatus});
  // What the status line says when a change is refused.
  for (std::string_view status : statuses)
    for (std::string_view refusal :
         {kChangeFailedStatus, kChangeOutOfRangeStatus, kChangeNoNotesStatus})
      c.add(std::string(status) + std::string(refusal));
}

// Suggest-next panel captions, tooltips, labels and name fragments, then its section titles.
void addSuggestNext(Catalogue& c) {
  c.at("suggest next");
  c.addEach({kSuggestingAfter,
             kSuggestingFirst,
             kSuggestSeparator,
             kAppendModeCaption,
             kAppendModeCaptionTooltip,
             kAppendModeTooltip,
             kFollowLabel,
             kFollowTooltip,
             kStayLabel,
             kStayTooltip,
             kCloseSuggestionsLabel,
             kCloseSuggestionsTooltip,
             kNotApplicableChip,
             kNoSuggestionsTooltip,
             kPreviewTooltipStart,
             kPreviewTooltipEnd,
             kPreviewNameStart,
             kAddTooltipStart,
             kAddTooltipEnd,
             kAddNameStart,
             kAddLabel});
  c.addAll(kSuggestionSections);
}

}  // namespace

// The call order sets the order of the result. Each add function names its place first, so the
// texts of one place stay together.
std::vector<CatalogueText> uiTextCatalogue() {
  Catalogue catalogue;
  addHeader(catalogue);
  addTransport(catalogue);
  addCards(catalogue);
  addCardMenus(catalogue);
  addInspectorRows(catalogue);
  addSuggestNext(catalogue);
  addFrame(catalogue);
  addFileBar(catalogue);
  addHelpDrawer(catalogue);
  addShortcutList(catalogue);
  addApplicationMenu(catalogue);
  addLegalDocuments(catalogue);
  return catalogue.take();
}

}  // namespace zandiro
