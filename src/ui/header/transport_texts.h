/*
 * Holds the transport bar's fixed texts as compile-time UTF-8 string_views, grouped by the idle
 * controls, the Loop, Arpeggiator, Audio and MIDI panels, and the volume box. Tooltips follow a
 * "Title — description" form. Shortcut constants are kept apart so uiTooltip can append them to a
 * tooltip, and Name constants serve as accessible titles. The texts hold multi-byte glyphs such as
 * dashes, ▶, ■ and ●, so they reach JUCE through uiString, which decodes them with fromUTF8.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// What the transport bar's controls say, show on hover and tell assistive technology.

inline constexpr std::string_view kPlayLabel = "▶ Play";
// Stop texts mirror the Play texts above, one set for each playback state.
inline constexpr std::string_view kStopLabel = "■ Stop";
inline constexpr std::string_view kPlayTooltip = "Play — Start playing the progression";
inline constexpr std::string_view kStopTooltip = "Stop — Stop playback";
// Kept out of the tooltip so a caller can join the two with uiTooltip.
inline constexpr std::string_view kPlayShortcut = "Space";

// A lone glyph tells a screen reader nothing, which is why the arm control also has
// kMidiArmAccessibleName below.
inline constexpr std::string_view kMidiArmLabel = "●";
inline constexpr std::string_view kMidiArmTooltip =
    "MIDI Arm — Arm MIDI input for rapid step entry";
// Both arm tooltips share the "MIDI Arm" title, so only the description changes with the armed
// state.
inline constexpr std::string_view kMidiDisarmTooltip = "MIDI Arm — Disarm MIDI step input";
inline constexpr std::string_view kMidiArmShortcut = "R";
inline constexpr std::string_view kMidiArmAccessibleName = "Arm MIDI Step Record";

inline constexpr std::string_view kCloseLabel = "Close";
// Close leaves a settings panel for the idle controls. openTransportPanel decides which panel is
// open, and Loop wins when several flags are set.
inline constexpr std::string_view kCloseTooltip = "Close Panel — Return to the idle transport bar";
inline constexpr std::string_view kCloseAccessibleName = "Close settings panel";
inline constexpr std::string_view kAudioLabel = "AUDIO";
// AUDIO and MIDI open or close a panel, as their tooltips say, rather than switch a setting.
inline constexpr std::string_view kAudioTooltip =
    "Audio Settings — Open or close the inline synth controls";
inline constexpr std::string_view kMidiLabel = "MIDI";
inline constexpr std::string_view kMidiTooltip =
    "MIDI Settings — Open or close MIDI input and output configuration";

// The two LED tooltips describe activity lights for the input and output directions.
inline constexpr std::string_view kMidiInLightTooltip =
    "MIDI Input LED — Lights up while a connected MIDI device is sending notes";
inline constexpr std::string_view kMidiOutLightTooltip =
    "MIDI Output LED — Lights up while notes are being sent to a connected MIDI device";

// Idle controls.
inline constexpr std::string_view kLoopLabel = "Loop";
inline constexpr std::string_view kLoopTooltip =
    "Loop Playback — Toggle timeline looping on or off";
// Each looping pair is worded as the action a press would take, not as the current state.
inline constexpr std::string_view kLoopOffName = "Turn looping off";
inline constexpr std::string_view kLoopOnName = "Turn looping on";
inline constexpr std::string_view kLoopSettingsName = "Loop settings";
inline constexpr std::string_view kLoopSettingsTooltip =
    "Loop Settings — Adjust range and boundary behavior";

inline constexpr std::string_view kArpOnName = "Turn arpeggiator on";
inline constexpr std::string_view kArpOffName = "Turn arpeggiator off";
// The arpeggiator tooltips are worded differently. The Off text describes the disabled state and
// invites a click to enable, while the On text invites a click to disable.
inline constexpr std::string_view kArpOffTooltip =
    "Arpeggiator — Break chords into a played pattern. Click to enable.";
inline constexpr std::string_view kArpOnTooltip =
    "Arpeggiator — Click to disable the played pattern player";
inline constexpr std::string_view kArpSettingsName = "Arpeggiator settings";
// Division, pattern and retrigger match the rate, mode and retrigger texts in the Arpeggiator
// panel section below.
inline constexpr std::string_view kArpSettingsTooltip =
    "Arpeggiator Settings — Adjust division, pattern, and retrigger";

inline constexpr std::string_view kBpmDownTooltip = "BPM Down — Decrease tempo by 1 BPM";
inline constexpr std::string_view kBpmUpTooltip = "BPM Up — Increase tempo by 1 BPM";
inline constexpr std::string_view kBpmDownName = "Decrease tempo";
inline constexpr std::string_view kBpmUpName = "Increase tempo";
// The 40–240 BPM range here is text only, and nothing in this file enforces it.
inline constexpr std::string_view kTempoTooltip =
    "Tempo — Drag to adjust, click to type (40–240 BPM)";
inline constexpr std::string_view kTempoName = "Tempo in beats per minute";

// The metronome tooltips follow the action wording: the On tooltip offers enabling and the Off
// tooltip offers disabling.
inline constexpr std::string_view kMetronomeOnTooltip =
    "Metronome — Enable quarter-note click audio";
inline constexpr std::string_view kMetronomeOffTooltip =
    "Metronome — Disable quarter-note click audio";
// Like the other shortcut constants, this is passed as the combination argument of uiTooltip.
inline constexpr std::string_view kMetronomeShortcut = "Shift+M";
inline constexpr std::string_view kMetronomeOnName = "Turn metronome audio on";
inline constexpr std::string_view kMetronomeOffName = "Turn metronome audio off";

// Loop panel.
inline constexpr std::string_view kLoopSelectionLabel = "Selection";
inline constexpr std::string_view kLoopSelectionTooltip =
    "Loop Selection — Set the loop range to the selected chord(s) and enable looping";
// "Mod+L" is a combination string of the kind tooltipWithShortcut expects, like "Mod+Enter".
inline constexpr std::string_view kLoopSelectionShortcut = "Mod+L";
inline constexpr std::string_view kLoopSelectionName = "Loop selected chords";
inline constexpr std::string_view kLoopResetLabel = "Reset";
inline constexpr std::string_view kLoopResetTooltip =
    "Reset Loop — Loop the entire progression timeline";
inline constexpr std::string_view kLoopResetName = "Loop entire progression";
inline constexpr std::string_view kLoopCropLabel = "Crop";
// Crop deletes chords, while Reset and Selection only move the loop range.
inline constexpr std::string_view kLoopCropTooltip =
    "Crop to Loop — Delete every chord outside the loop range";
inline constexpr std::string_view kLoopCropName = "Discard everything outside the loop range";
inline constexpr std::string_view kLoopDisableLabel = "Disable";
inline constexpr std::string_view kLoopEnableLabel = "Enable";
// Disable and Enable texts toggle whether the brackets apply. They do not remove the range.
inline constexpr std::string_view kLoopDisableTooltip =
    "Disable Custom Loop — Ignore the brackets and loop the whole progression";
inline constexpr std::string_view kLoopEnableTooltip =
    "Enable Custom Loop — Loop only the range between the brackets";
inline constexpr std::string_view kLoopDisableName = "Bypass loop boundaries";
inline constexpr std::string_view kLoopEnableName = "Apply loop boundaries";

// Arpeggiator panel.
inline constexpr std::string_view kArpRateTooltip =
    "Arp Rate — Note division the arpeggiator plays";
// Triplet timing modifies the rate set by kArpRateTooltip.
inline constexpr std::string_view kArpTimingTooltip =
    "Triplet Timing — Enable 3-over-2 triplet rhythm";
inline constexpr std::string_view kArpModeTooltip =
    "Arp Mode — Order the arpeggiator plays a chord's notes in";
// Indexed like kArpModeLabels: Off has none.
inline constexpr std::array<std::string_view, 5> kArpModeTooltips{
    "", "Arp Up — Play notes lowest to highest", "Arp Down — Play notes highest to lowest",
    "Arp Up/Down — Cycle notes up and down", "Arp Stack — Play notes together as rhythmic stabs"};
inline constexpr std::string_view kRetriggerOnTooltip =
    "Retrigger — Restart pattern on each chord change";
// Only the tooltip changes with the retrigger state, and the single kRetriggerName below serves
// both states.
inline constexpr std::string_view kRetriggerOffTooltip =
    "Free-Run — Let pattern cycle continuously across chord changes";
inline constexpr std::string_view kRetriggerName = "Retrigger";

// Audio panel.
inline constexpr std::string_view kEnvelopeLabel = "Envelope";
inline constexpr std::string_view kEnvelopeDownTooltip =
    "Shorter Envelope — Reduce the synth's decay, sustain and release";
inline constexpr std::string_view kEnvelopeUpTooltip =
    "Longer Envelope — Extend the synth's decay, sustain and release";
// The two field tooltips describe the same interaction, double-click to type or drag to scrub, for
// Envelope and Tone.
inline constexpr std::string_view kEnvelopeFieldTooltip =
    "Envelope Time — Double-click to type a value, or drag vertically to scrub";
inline constexpr std::string_view kEnvelopeDownName = "Decrease Envelope";
inline constexpr std::string_view kEnvelopeUpName = "Increase Envelope";
inline constexpr std::string_view kEnvelopeFieldName = "Synth Envelope Time";
inline constexpr std::string_view kToneLabel = "Tone";
inline constexpr std::string_view kToneDownTooltip =
    "Darker Tone — Close the filter for a mellower, rounder voice";
inline constexpr std::string_view kToneUpTooltip =
    "Brighter Tone — Open the filter for a brighter, edgier voice: more cutoff, resonance, and "
    "harmonics";
inline constexpr std::string_view kToneFieldTooltip =
    "Tone — Double-click to type a value, or drag vertically to scrub";
inline constexpr std::string_view kToneDownName = "Decrease Tone";
inline constexpr std::string_view kToneUpName = "Increase Tone";
inline constexpr std::string_view kToneFieldName = "Synth Cutoff/Tone";
inline constexpr std::string_view kOutputLabel = "Output";
// The output tooltip names JACK as an option only while a JACK server is running.
inline constexpr std::string_view kAudioOutputTooltip =
    "Audio Output — Choose the sound device: the system default, or a JACK server when one runs";
inline constexpr std::string_view kAudioOutputName = "Audio Output Device";

// MIDI panel.
inline constexpr std::array<std::string_view, 3> kMidiInModeLabels{"OFF", "STEP", "TRIG"};
inline constexpr std::string_view kMidiInModeTooltip =
    "MIDI Input Mode — What arriving MIDI notes do: nothing, step entry, or trigger playback";
// Indexed like kMidiInModeLabels above: OFF, STEP and TRIG. Both arrays have three entries, so one
// mode index from 0 to 2 reads both.
inline constexpr std::array<std::string_view, 3> kMidiInModeTooltips{
    "MIDI In Off — Disable MIDI input routing",
    "Step Entry — Step-by-step typewriter input via MIDI keys",
    "Trigger Playback — Play chord cards directly from a MIDI keyboard, mapped chromatically from "
    "C3 up (card 1 = C3)"};
// The input tooltips cover device and channel; the output ones below mirror them.
inline constexpr std::string_view kMidiInDeviceTooltip =
    "MIDI Input Device — Select a connected MIDI keyboard or controller to input notes";
inline constexpr std::string_view kMidiInChannelTooltip =
    "MIDI Input Channel — Filter incoming MIDI messages to a specific channel or Omni (All)";
inline constexpr std::string_view kMidiOutDeviceTooltip =
    "MIDI Output Device — Select a connected hardware or virtual MIDI port for output";
// The channel range is stated as 1 to 16, plus Omni for input only.
inline constexpr std::string_view kMidiOutChannelTooltip =
    "MIDI Output Channel — Set the MIDI channel to transmit sound output to (Ch 1 - 16)";

// Volume.
inline constexpr std::string_view kMuteTooltip = "Mute — Silence all sound output";
// VolumeControl::showStore shows kUnmuteTooltip while the store is muted and kMuteTooltip
// otherwise, each followed by kMuteShortcut.
inline constexpr std::string_view kUnmuteTooltip = "Unmute — Restore audio output";
inline constexpr std::string_view kMuteShortcut = "M";
// Used as the mute button's title in VolumeControl.
inline constexpr std::string_view kMuteName = "Toggle mute";
// The double-click reset to 0 dB matches LevelStrip::mouseDoubleClick, which applies 0.
inline constexpr std::string_view kVolumeTooltip =
    "Volume — Click or drag to adjust, double-click to reset (0 dB)";
// Used as LevelStrip's title, so assistive technology announces the slider by this name.
inline constexpr std::string_view kVolumeName = "Master volume level";
// The strip's accessible value reports this in place of a dB figure while muted.
inline constexpr std::string_view kMutedValueText = "Muted";

}  // namespace zandiro
