/*
 * Builds the inspector's transform and voicing rows and keeps them in step with the store. The
 * constructor creates one button per kTransformButtons entry and one down/up stepper pair per
 * kSteppers entry, wires every click to a free press function acting on the store, and subscribes
 * so each store change runs refresh. refresh reads one RowContext and pushes enabled state,
 * tooltips, titles and captions into every control. It rebuilds the voicing drop-down's list only
 * when that list differs, then calls placeControls. placeControls re-adds the controls to the two
 * SectionRows only when their widths changed, and resized sets the view's own height to what both
 * rows need at its width.
 */
#include "ui/inspector/transform_rows_view.h"

#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// Only the text and hover colours are set, for buttons that sit as parts inside a CaptionBox.
constexpr ButtonLook kInBoxLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

// A button's accessible name: the heading of its tooltip.
juce::String headingOf(std::string_view tooltip) {
  // The heading ends before the first " — ". Without a dash, find returns npos and substr keeps
  // the whole tooltip, so "Name — detail" and "Name" both give "Name".
  const size_t dash = tooltip.find(" — ");
  return uiString(tooltip.substr(0, dash));
}

// Enabled follows ready(). The shortcut is built into the tooltip only while the button can act
// and a shortcut was given, so a disabled button shows the bare tooltip. The title always comes
// from the heading, whatever the state.
void showButton(KitButton& button, const RowButtonState& state, std::string_view shortcut = {}) {
  button.setEnabled(state.ready());
  button.setTooltip(state.ready() && !shortcut.empty() ? uiTooltip(state.tooltip, shortcut)
                                                       : uiString(state.tooltip));
  button.setTitle(headingOf(state.tooltip));
}

void dressInBox(KitButton& button) {
  button.setLook(kInBoxLook);
  // Square corners, so the button's edges meet its neighbours inside the box.
  button.setCornerRadius(0);
}

}  // namespace

TransformRowsView::TransformRowsView(Store& store, DismissalRegistry& dismissals)
    : store(store),
      transformSection(uiString(kTransformCaption)),
      voicingSection(uiString(kVoicingPitchCaption)),
      complexity(uiString(kComplexityBoxCaption)),
      level(uiString(kComplexityLevelLabel)),
      type(uiString(kChordTypeLabel)),
      root(uiString(kRootLabel)),
      fit(uiString(kFitLabel)),
      voicingBox_(uiString(kCardVoicingCaption)),
      voicingSelector_(dismissals),
      revoice(ExtraIcon::CrossingArrows, kChevronSize),
      followGlobal(ExtraIcon::ReturnArrow, kChevronSize) {
  addAndMakeVisible(transformSection);
  addAndMakeVisible(voicingSection);

  // Each button is stored at the numeric value of its kind, which transformButton(kind) relies on;
  // each kind's value must be below kTransformButtons.size(). The lambda captures the kind by
  // value and asks the store for its random source on every click.
  for (const TransformButtonText& text : kTransformButtons) {
    auto button = std::make_unique<KitButton>(uiString(text.label));
    const TransformKind kind = text.kind;
    button->onClick = [this, kind] {
      pressTransform(this->store, kind, this->store.randomSource());
    };
    transforms[static_cast<size_t>(kind)] = std::move(button);
  }
  for (const StepperText& text : kSteppers) {
    auto paired = std::make_unique<PairedStepper>();
    const StepperKind kind = text.kind;
    for (IconButton* button : {&paired->down, &paired->up}) {
      dressInBox(*button);
      // The members are built with an empty size, so the icon is set again with its own glyph only
      // to apply kChevronSize.
      button->setIcon(button->icon(), kChevronSize);
      button->setDisabledOpacity(KitButton::kDisabledOpacity);
      paired->box.addPart(*button, kStepperButtonWidth);
    }
    // false steps down and true steps up; both buttons share the same kind.
    paired->down.onClick = [this, kind] {
      pressStepper(this->store, kind, false, this->store.randomSource());
    };
    paired->up.onClick = [this, kind] {
      pressStepper(this->store, kind, true, this->store.randomSource());
    };
    steppers[static_cast<size_t>(kind)] = std::move(paired);
  }

  complexity.setTooltip(uiString(kComplexityBoxTooltip));
  // level and type are parts of the complexity box. Their widths are taken once from idealWidth
  // here. Their tooltips are fixed, unlike those refresh sets on the other buttons.
  for (KitButton* button : {&level, &type}) {
    dressInBox(*button);
    button->setLabelSize(kSmallLabelSize);
  }
  level.setTooltip(uiString(kComplexityLevelTooltip));
  level.setTitle(headingOf(kComplexityLevelTooltip));
  type.setTooltip(uiString(kChordTypeTooltip));
  type.setTitle(headingOf(kChordTypeTooltip));
  complexity.addPart(level, level.idealWidth());
  complexity.addPart(type, type.idealWidth());
  level.onClick = [this] { pressComplexityLevel(this->store); };
  type.onClick = [this] { pressChordType(this->store); };
  root.onClick = [this] { pressRoot(this->store); };
  fit.onClick = [this] { pressFit(this->store); };

  voicingBox_.setCaptionWidth(kVoicingCaptionWidth);
  voicingBox_.setTooltip(uiString(kCardVoicingCaptionTooltip));
  voicingSelector_.setAccessibleName(uiString(kCardVoicingName));
  for (ExtraIconButton* button : {&revoice, &followGlobal}) dressInBox(*button);
  revoice.setTitle(uiString(kRevoiceName));
  revoice.setTooltip(uiString(kRevoiceTooltip));
  followGlobal.setTitle(uiString(kFollowGlobalName));
  followGlobal.setTooltip(uiString(kFollowGlobalTooltip));
  // The selector gets what is left of the fixed voicing box: 224 − 56 − 2×32 = 104, minus two
  // border widths.
  voicingBox_.addPart(voicingSelector_, kVoicingBoxWidth - kVoicingCaptionWidth -
                                            2 * kVoicingIconWidth -
                                            2 * static_cast<int>(kBorderWidth));
  voicingBox_.addPart(revoice, kVoicingIconWidth);
  voicingBox_.addPart(followGlobal, kVoicingIconWidth);
  // An index outside voicingValues, such as −1, chooses nothing. refresh runs either way, so the
  // selector's label goes back to what the store holds even when nothing changed.
  voicingSelector_.onChange = [this](int index) {
    if (index >= 0 && index < static_cast<int>(voicingValues.size()))
      chooseCardVoicing(this->store, voicingValues[static_cast<size_t>(index)]);
    refresh();
  };
  revoice.onClick = [this] { pressRevoice(this->store, this->store.randomSource()); };
  followGlobal.onClick = [this] { this->store.followGlobalVoicing(); };

  // Every store change, including those made by this view's own buttons, runs refresh again.
  subscription = store.subscribe([this] { refresh(); });
  refresh();
}

// The subscription's lambda captures this, so it must stop before the view goes away.
TransformRowsView::~TransformRowsView() { subscription.unsubscribe(); }

void TransformRowsView::refresh() {
  // Computed once and shared by every row rule below.
  const RowContext context = rowContext(store);
  for (const TransformButtonText& text : kTransformButtons)
    showButton(transformButton(text.kind), transformButtonState(text.kind, context));

  for (const StepperText& text : kSteppers) {
    const StepperState state = stepperState(text.kind, context);
    PairedStepper& paired = stepper(text.kind);
    // A stepper's caption comes from its state, so it can change with the selection and change the
    // box's width.
    paired.box.setCaption(uiString(state.caption));
    showButton(paired.down, state.down, text.down.shortcut);
    showButton(paired.up, state.up, text.up.shortcut);
  }

  // level and type have no row rule of their own; they only need a non-empty selection.
  const bool any = !context.selection.empty();
  level.setEnabled(any);
  type.setEnabled(any);
  showButton(root, rootButtonState(context));
  showButton(fit, fitButtonState(context));

  const CardVoicingState box = cardVoicingState(context);
  std::vector<juce::String> items;
  std::vector<bool> choosable;
  // Rebuilt in step with items, so index i in onChange maps to entry i. A non-choosable entry
  // holds an empty string.
  voicingValues.clear();
  for (const CardVoicingEntry& entry : box.entries) {
    items.push_back(uiString(entry.label));
    choosable.push_back(entry.choosable);
    voicingValues.push_back(entry.choosable ? entry.value : std::string());
  }
  // The list is replaced only when the labels or choosability differ from the last set.
  // Choosability is kept here because the selector's items() returns only labels.
  if (items != voicingSelector_.items() || choosable != voicingChoosable) {
    voicingChoosable = choosable;
    voicingSelector_.setItems(std::move(items), std::move(choosable));
  }
  voicingSelector_.setLabel(uiString(box.shown));
  voicingSelector_.setEnabled(box.enabled);
  // Dims the selector with the same opacity as a disabled kit button.
  voicingSelector_.setAlpha(box.enabled ? 1.0f : KitButton::kDisabledOpacity);
  revoice.setEnabled(box.enabled);
  // followGlobal has its own flag; revoice follows the box's enabled state.
  followGlobal.setEnabled(box.followGlobal);

  placeControls();
}

// The order is transforms, steppers, complexity, root, fit, then the fixed-width voicing box.
// placeControls reads the widths back by position in this same order, so the two must change
// together.
std::vector<int> TransformRowsView::controlWidths() const {
  std::vector<int> widths;
  for (const auto& button : transforms) widths.push_back(button->idealWidth());
  for (const auto& paired : steppers) widths.push_back(paired->box.idealWidth());
  widths.push_back(complexity.idealWidth());
  widths.push_back(root.idealWidth());
  widths.push_back(fit.idealWidth());
  widths.push_back(kVoicingBoxWidth);
  return widths;
}

void TransformRowsView::placeControls() {
  std::vector<int> widths = controlWidths();
  // A caption or label change that alters any width rebuilds both rows. Otherwise the rows are
  // left as placed.
  if (widths != placedWidths) {
    placedWidths = widths;
    transformSection.clearControls();
    voicingSection.clearControls();
    size_t k = 0;
    for (const auto& button : transforms) transformSection.addControl(*button, widths[k++]);
    for (const auto& paired : steppers) voicingSection.addControl(paired->box, widths[k++]);
    voicingSection.addControl(complexity, widths[k++]);
    voicingSection.addControl(root, widths[k++]);
    voicingSection.addControl(fit, widths[k++]);
    voicingSection.addControl(voicingBox_, widths[k++]);
  }
  // Runs every time, even when nothing was re-added.
  resized();
}

int TransformRowsView::heightFor(int width) const {
  // For example, rows needing 40 and 72 at this width give 40 + 12 + 72 = 124.
  return transformSection.heightFor(width) + kRowGap + voicingSection.heightFor(width);
}

void TransformRowsView::resized() {
  const int width = getWidth();
  // Nothing is laid out until the view has a width.
  if (width <= 0) return;
  const int needed = heightFor(width);
  // The view sets its own height while keeping the width its parent gave. The second pass finds
  // needed equal to the height and lays out the rows.
  if (needed != getHeight()) {
    setSize(width, needed);  // calls resized again at the new height
    return;
  }
  auto area = getLocalBounds();
  transformSection.setBounds(area.removeFromTop(transformSection.heightFor(width)));
  area.removeFromTop(kRowGap);
  voicingSection.setBounds(area);
}

}  // namespace zandiro
