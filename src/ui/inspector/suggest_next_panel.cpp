/*
 * Shows the suggestions offered after an anchor chord and keeps them in step with a store. Each
 * store change calls refresh(), which asks suggestPanelModel() for a model. It updates the header
 * labels and the append-mode choice, and rebuilds the chips of the four sections only when the
 * offered chords differ from the model already shown. Chips pass preview requests to the sound
 * callbacks and pass additions back to the store. A held preview is silenced before its chip is
 * destroyed.
 */
#include "ui/inspector/suggest_next_panel.h"

#include <algorithm>

#include "engine/chord_notes.h"
#include "ui/header/ui_string.h"
#include "ui/kit/captioned_group.h"

namespace zandiro {

namespace {

// One section is its caption, the caption gap and one row of chips.
constexpr int kSectionHeight =
    CaptionedGroup::kCaptionHeight + CaptionedGroup::kCaptionGap + SuggestionChip::kHeight;

// Whether two models offer the same chips; the chips are rebuilt only when not.
bool sameChips(const SuggestPanelModel& a, const SuggestPanelModel& b) {
  for (size_t k = 0; k < a.sections.size(); ++k) {
    const auto& left = a.sections[k];
    const auto& right = b.sections[k];
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i)
      if (left[i].name != right[i].name || left[i].suggestion.label != right[i].suggestion.label ||
          !sameChord(left[i].suggestion.chord, right[i].suggestion.chord))
        return false;
  }
  return true;
}

}  // namespace

SuggestNextPanel::SuggestNextPanel(Store& store, std::function<void(std::vector<int>)> preview,
                                   std::function<void()> stopPreview)
    : store(store),
      preview(std::move(preview)),
      stopPreview(std::move(stopPreview)),
      caption({.size = 10, .upperCase = true, .wide = true}),
      name({.size = 12, .weight = FontWeight::Bold, .colour = &Palette::fg}),
      dot({.size = 12, .colour = &Palette::line}),
      position({.size = 10}),
      modeDot({.size = 12, .colour = &Palette::line}),
      modeCaption({.size = 10, .upperCase = true, .wide = true}),
      close(uiString(kCloseSuggestionsLabel)) {
  caption.setText(uiString(kSuggestingAfter));
  dot.setText(uiString(kSuggestSeparator));
  modeDot.setText(uiString(kSuggestSeparator));
  modeCaption.setText(uiString(kAppendModeCaption));
  modeCaption.setTooltip(uiString(kAppendModeCaptionTooltip));
  mode.setOptions({{uiString(kFollowLabel), uiString(kFollowTooltip)},
                   {uiString(kStayLabel), uiString(kStayTooltip)}});
  mode.setControlTooltip(uiString(kAppendModeTooltip));
  // Option 0 is Follow and option 1 is Stay, so only the second option turns on stay mode.
  mode.onChange = [this](int index) { this->store.setSuggestionsStayMode(index == 1); };
  close.setTooltip(uiString(kCloseSuggestionsTooltip));
  close.onClick = [this] { this->store.closeSuggestions(); };
  for (juce::Component* part : std::initializer_list<juce::Component*>{
           &caption, &name, &dot, &position, &modeDot, &modeCaption, &mode, &close})
    addAndMakeVisible(part);
  // Four section rows, titled in kSuggestionSections order, each laying its chips out with the
  // Scroll flow.
  for (size_t k = 0; k < sections.size(); ++k) {
    sections[k] =
        std::make_unique<SectionRow>(uiString(kSuggestionSections[k]), SectionRow::Flow::Scroll);
    addAndMakeVisible(*sections[k]);
  }
  // Subscribes first and then refreshes once, so the panel shows the current state without waiting
  // for a change.
  subscription = store.subscribe([this] { refresh(); });
  refresh();
}

SuggestNextPanel::~SuggestNextPanel() {
  // Unsubscribes before stopping previews so no refresh can run while the panel is being torn
  // down.
  subscription.unsubscribe();
  stopHeldPreview();
}

void SuggestNextPanel::stopHeldPreview() {
  for (auto& section : chips)
    for (auto& chip : section) chip->previewArea().stop();
}

void SuggestNextPanel::refresh() {
  std::optional<SuggestPanelModel> model = suggestPanelModel(store);
  // No model means the panel is closed. Forgetting `shown` makes the next opening rebuild every
  // chip.
  if (!model) {
    stopHeldPreview();
    shown.reset();
    return;
  }
  // With no anchor, the panel suggests a first chord. The "after" caption, its dot and the
  // position are hidden, and the name reads kSuggestingFirst.
  const bool anchored = model->anchorIndex.has_value();
  caption.setVisible(anchored);
  dot.setVisible(anchored);
  position.setVisible(anchored);
  name.setText(anchored ? uiString(model->anchorName) : uiString(kSuggestingFirst));
  position.setText(uiString(model->position));
  mode.setSelectedIndex(model->stay ? 1 : 0);

  // Skipping the rebuild also lets a chip that is held down keep sounding through store changes
  // that leave the chips alone.
  if (!shown || !sameChips(*shown, *model)) {
    // A held chip is about to go: silence it first.
    stopHeldPreview();
    const UserVoicings& voicings = store.state().userVoicings;
    for (size_t k = 0; k < sections.size(); ++k) {
      sections[k]->clearControls();
      chips[k].clear();
      for (const OfferedChord& offered : model->sections[k]) {
        auto chip = std::make_unique<SuggestionChip>();
        chip->showSuggestion({uiString(offered.name), uiString(offered.suggestion.label),
                              notesOf(offered.suggestion.chord, voicings)});
        chips[k].push_back(std::move(chip));
      }
      // An empty section still shows one chip: a default chip, which stays the "N/A" chip.
      if (chips[k].empty()) chips[k].push_back(std::make_unique<SuggestionChip>());
      for (size_t i = 0; i < chips[k].size(); ++i) {
        auto& chip = *chips[k][i];
        chip.setSize(chip.idealWidth(), SuggestionChip::kHeight);
        // The callbacks capture `this`. Chips live in `chips`, which this panel owns, so the panel
        // outlives them.
        chip.onPreview = [this](std::vector<int> notes) {
          if (preview) preview(std::move(notes));
        };
        chip.onStopPreview = [this] {
          if (stopPreview) stopPreview();
        };
        // The N/A chip gets no add action.
        if (!chip.isNotApplicable()) {
          // Copied by value because the model is moved into `shown` and replaced on a later
          // refresh.
          const Suggestion suggestion = model->sections[k][i].suggestion;
          chip.onAdd = [this, suggestion] {
            this->store.applySuggestion(suggestion.chord, suggestion.label);
          };
        }
        sections[k]->addControl(chip, chip.idealWidth());
      }
    }
  }
  shown = std::move(model);
  // Label widths may have changed, so the header is laid out again.
  resized();
}

// Two section lines with a 12 px gap between them.
int SuggestNextPanel::bodyHeight() { return 2 * kSectionHeight + kLineGap; }

// Header (40 px) plus a 6 px gap, plus whichever is taller: the body or the given rows. With
// rowsHeight 300 and a shorter body, the result is 346.
int SuggestNextPanel::preferredHeight(int rowsHeight) const {
  return kHeaderHeight + kGap + std::max(bodyHeight(), rowsHeight);
}

void SuggestNextPanel::resized() {
  auto area = getLocalBounds();
  auto header = area.removeFromTop(kHeaderHeight);
  close.setBounds(header.removeFromRight(close.idealWidth())
                      .withSizeKeepingCentre(close.idealWidth(), kControlHeight));
  // Hidden parts take no space, and each shown part is followed by a 6 px gap.
  const auto place = [&](juce::Component& part, int width) {
    if (!part.isVisible()) return;
    part.setBounds(header.removeFromLeft(width));
    header.removeFromLeft(kGap);
  };
  place(caption, caption.idealWidth());
  place(name, name.idealWidth());
  place(dot, dot.idealWidth());
  place(position, position.idealWidth());
  place(modeDot, modeDot.idealWidth());
  place(modeCaption, modeCaption.idealWidth());
  mode.setBounds(header.removeFromLeft(mode.idealWidth())
                     .withSizeKeepingCentre(mode.idealWidth(), SegmentedControl::kTrackHeight));

  area.removeFromTop(kGap);
  // The body keeps its fixed height and is centred vertically in whatever space is left.
  auto body = area.withSizeKeepingCentre(area.getWidth(), bodyHeight());
  // For a 600 px body, each column is (600 - 12) / 2 = 294 px. The right column takes the rest,
  // which is one pixel more when the width is odd.
  const int columnWidth = (body.getWidth() - kColumnGap) / 2;
  for (size_t line = 0; line < 2; ++line) {
    auto row = body.removeFromTop(kSectionHeight);
    body.removeFromTop(kLineGap);
    // Sections fill left then right: 0 and 1 on the top line, 2 and 3 on the bottom line.
    sections[2 * line]->setBounds(row.removeFromLeft(columnWidth));
    row.removeFromLeft(kColumnGap);
    sections[2 * line + 1]->setBounds(row);
  }
}

}  // namespace zandiro
