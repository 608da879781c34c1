/*
 * The text of the help drawer's "How It Works" chapter: an introduction and eight headed sections,
 * each pointing at a fixed array of paragraphs. howItWorksEntries walks kHowItWorks in order and
 * makes one search entry per paragraph, titled and sectioned by its heading. Each paragraph's
 * braced keys are rewritten for the platform first. Everything is constexpr data with static
 * storage, so the spans held by the sections never dangle.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zandiro {

// The help drawer's "How It Works" chapter. A key combination in braces is
// written in the platform's form when shown: "{Shift+L}" becomes "⇧L" or
// "Shift+L".

inline constexpr std::string_view kHowItWorksIntroduction =
    "The ideas behind the controls. For what a single button does, see the parameter reference.";

// Pairs a heading with a view of one of the paragraph arrays below. The span does not own the
// strings.
struct HowItWorksSection {
  std::string_view heading;
  // It must refer to an array declared before kHowItWorks, which these are.
  std::span<const std::string_view> paragraphs;
};

// Its "{0}" is split into the single key token "0" and written by inlineShortcut like any other
// combination.
inline constexpr std::array<std::string_view, 2> kTimelineParagraphs{
    "A progression is a row of chord cards, played left to right. Each card holds one chord and "
    "its length in beats, so a card is both \"what\" and \"for how long\".",
    "A card can be turned into a Rest ({0}), which stays on the timeline and takes up its beats "
    "but makes no sound. A rest remembers the chord it used to be, so turning it back restores "
    "that chord rather than a default one."};
// Paragraphs without braces are shown and indexed exactly as written.
inline constexpr std::array<std::string_view, 2> kSelectingParagraphs{
    "Click a card to select it. Most of the Inspector acts on the selection, so selecting several "
    "cards applies a transform to all of them at once.",
    "To select a run of cards, drag across the empty strip just below them, and a selection "
    "rectangle follows the pointer. Clicking that empty strip collapses a multi-card selection "
    "back to one. Pressing and holding a card's colored header for half a second selects every "
    "card."};
inline constexpr std::array<std::string_view, 2> kInspectorRowsParagraphs{
    "Transform changes WHICH chord a card is: swap it for one that plays the same role, borrow "
    "one from the parallel key, or replace it at random.",
    "Voicing & Pitch leaves the chord alone and changes how it sounds: which notes, in which "
    "register, and how far apart they sit. Length and order are handled by their own row."};
// "{L}" and "{Shift+L}" become a one-token and a two-token combination.
inline constexpr std::array<std::string_view, 2> kLocksParagraphs{
    "Regenerate rewrites the progression from the current key, mood and complexity. The locks "
    "decide what it is not allowed to touch, and they are deliberately different.",
    "Locking a chord ({L}) keeps that card exactly as it is: same chord, same length. Locking "
    "only its length ({Shift+L}) lets the chord itself be rewritten while its duration stays put, "
    "which is how you keep a rhythm and re-roll the harmony over it."};
// Three paragraphs, so the array size is 3; an array size larger than its strings would leave
// empty paragraphs.
inline constexpr std::array<std::string_view, 3> kVoicingParagraphs{
    "A voicing is how a chord's notes are spread across the keyboard: the same harmony in a "
    "different arrangement. The Performance Voicing control applies one arrangement to every "
    "chord at once.",
    "Revoicing a single card, or choosing a voicing for it, detaches that card: it keeps its own "
    "arrangement and stops following the global control. Follow Global re-attaches it. The "
    "Inspector says when a card has detached, and the piano shows the notes of whichever card is "
    "selected.",
    "Extract Voicing saves the note layout you are looking at as a preset named USER 1, USER 2, "
    "and so on. Presets appear in the Performance Voicing menu alongside the built-in ones, "
    "survive a reload, and travel inside an exported .json session."};
inline constexpr std::array<std::string_view, 2> kSuggestParagraphs{
    "Suggest Next offers chords that plausibly follow the selected one, grouped by where they "
    "come from: Scale & Key stays inside the key, Voice-Led picks chords that move the fewest "
    "notes, Chromatic offers the borrowed and functional moves (secondary dominants, tritone "
    "substitutions, a deceptive resolution), and Parallel slides the whole shape up or down.",
    "Each suggestion is a split chip: press and hold its name to hear the chord without "
    "committing to it, and click the + beside it to add it. Append mode decides what happens "
    "next. Follow moves on and suggests after the chord you just added, while Stay keeps "
    "suggesting from the same spot, so you can audition several alternatives in a row."};
// Each paragraph becomes its own search entry, so a query must find all its terms within one
// paragraph, its heading or its section.
inline constexpr std::array<std::string_view, 3> kSavingParagraphs{
    "Your work is kept in this browser and restored when you come back. Nothing is uploaded.",
    "A share link carries the whole session: chords, key, mood, tempo, locks, voicings, and your "
    "saved presets. Copy it to back up your work or move it to another device, and use Paste Link "
    "to load one back. It leaves out only the loop range and a few playback-only settings like "
    "synth tone and accidentals.",
    "To bring chords in from elsewhere, import a MIDI file. Export MIDI and Export WAV render the "
    "progression out as audio or notes."};
inline constexpr std::array<std::string_view, 2> kImportingParagraphs{
    "Zandiro reads block chords, not melodies. On import, notes that start within about 150 "
    "milliseconds of each other are treated as one chord; loose human timing is quantized to the "
    "nearest half beat, a long silence becomes a rest, and drums are ignored. Rich voicings keep "
    "their exact spacing, and repeated chords stay separate cards.",
    "A file that is a melody or an arpeggio, a line of one note at a time, is declined with a "
    "note in the status line, rather than imported as one card per note. A melody played on top "
    "of chords is not separated out: its notes fold into the chord under them, so the chords "
    "change name. For the cleanest result, import a file whose chords are struck on the beat "
    "with the melody removed or on its own muted track."};

// This order is the order of sections in the chapter and of their entries in the search. The array
// size of 8 must equal the rows listed, or trailing sections would have an empty heading and no
// paragraphs.
inline constexpr std::array<HowItWorksSection, 8> kHowItWorks{{
    {"The timeline", kTimelineParagraphs},
    {"Selecting chords", kSelectingParagraphs},
    {"The Inspector's two rows", kInspectorRowsParagraphs},
    {"Regenerate, and the two locks", kLocksParagraphs},
    {"Voicing: global, then per card", kVoicingParagraphs},
    {"Suggest Next", kSuggestParagraphs},
    {"Saving, sharing and exporting", kSavingParagraphs},
    {"Importing MIDI", kImportingParagraphs},
}};

}  // namespace zandiro
