/*
 * Lays out the header's key, mood, detected-key, accidentals, complexity, regenerate and type-in
 * controls in a horizontally scrollable row, and swaps that row for the type-in editor while it is
 * open. Every control writes to the Store, and a store subscription calls showStore, which pushes
 * the state back into the controls and lays out the row again. Choosing a key root or mood, or
 * adopting the detected key, also sets the key lock. The row is split into three groups with equal
 * gaps when the header is wide enough, and grows past the viewport to scroll when it is not.
 */
#include "ui/header/header_bar.h"

#include <algorithm>
#include <array>

#include "state/key_map.h"
#include "theory/key_detection.h"
#include "ui/header/detected_key.h"
#include "ui/header/header_texts.h"
#include "ui/header/regenerate_label.h"
#include "ui/header/segment_choice.h"
#include "ui/header/ui_string.h"
#include "ui/kit/region_panel.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kAccidentalGlyphSize = 14;

// Every control stands under a caption line, empty or not.
constexpr int kCaptionedHeight =
    CaptionedGroup::kCaptionHeight + CaptionedGroup::kCaptionGap + kControlHeight;

// Gives the root names in the spelling of the chosen accidentals. The selector index is used
// directly as the key root.
std::vector<juce::String> keyRootNames(Accidentals accidentals) {
  const auto& names = accidentals == Accidentals::Flat ? kFlatNoteNames : kSharpNoteNames;
  std::vector<juce::String> items;
  for (std::string_view name : names) items.push_back(uiString(name));
  return items;
}

int typeInWidth(const juce::Component& component) {
  // Uses the top-level window's width when there is one, so the type-in button widens with the
  // window rather than with the header.
  const auto* window = component.getTopLevelComponent();
  const int windowWidth = window != nullptr ? window->getWidth() : component.getWidth();
  return windowWidth >= TypeInButton::kWideFromWindowWidth ? TypeInButton::kWideWidth
                                                           : TypeInButton::kWidth;
}

}  // namespace

HeaderBar::HeaderBar(UiServices& services)
    : services(services),
      store(services.store),
      keyGroup(uiString(kKeyCaption)),
      detectedGroup(uiString(kDetectedCaption)),
      typeInGroup(uiString(kTypeInCaption)),
      key(services.dismissals),
      accidentals(HeaderGlyph::Flat, kAccidentalGlyphSize),
      regenerate("Regenerate", ButtonVariant::Primary),
      typeInOpen(services.store, services.dismissals) {
  addAndMakeVisible(scroller);
  // The viewport does not own the row, which is a member of the bar.
  scroller.setViewedComponent(&row, false);
  // No scroll bars are shown, but horizontal scrolling without a bar stays allowed.
  scroller.setScrollBarsShown(false, false, false, true);
  // The editor stays hidden until opened; onOpenChanged then switches visibility between it and
  // the scroller.
  addChildComponent(typeInOpen);

  keyGroup.setContent(key);
  keyGroup.setCaptionTooltip(uiString(kKeyTooltip));
  key.setTooltip(uiString(kKeyTooltip));
  key.setKeepsCase(true);  // "Bb", not "BB"
  key.setTitle(uiString(kKeyAccessibleName));
  key.onChange = [this](int root) {
    // Picking a root also sets the lock, as a mood choice and adopting the detected key do.
    store.setAnchor(root);
    store.setLockKey(true);
  };

  mood.setCaption(uiString(kMoodCaption));
  mood.setControlTooltip(uiString(kMoodTooltip));
  mood.setOptions({{uiString(kMoodLabels[0]), {}}, {uiString(kMoodLabels[1]), {}}});
  mood.setTitle(uiString(kMoodCaption));
  onSegmentChosen(mood, [this](int index) {
    // showStore selects 0 for major and 1 otherwise, so this relies on kModes holding major first.
    store.setMood(kModes[static_cast<size_t>(index)]);
    store.setLockKey(true);
  });

  detectedGroup.setContent(detected);
  detected.onClick = [this] { adoptDetectedKey(); };

  accidentals.onClick = [this] {
    const bool flats = store.state().accidentals == Accidentals::Flat;
    store.setAccidentals(flats ? Accidentals::Sharp : Accidentals::Flat);
  };

  std::vector<SegmentedControl::Option> levels;
  for (const ComplexityOption& option : kComplexityOptions)
    levels.push_back({uiString(option.label), uiString(option.tooltip)});
  complexity.setCaption(uiString(kComplexityCaption));
  complexity.setControlTooltip(uiString(kComplexityTooltip));
  complexity.setOptions(std::move(levels));
  complexity.setTitle(uiString(kComplexityCaption));
  onSegmentChosen(complexity, [this](int index) {
    store.setComplexity(kComplexityLevels[static_cast<size_t>(index)]);
  });

  regenerate.onClick = [this] { store.regenerate(); };

  typeInGroup.setContent(typeIn);
  typeInGroup.setCaptionTooltip(uiTooltip(kTypeInTooltip, kTypeInShortcut));
  typeIn.onClick = [this] { typeInOpen.open(); };
  typeInOpen.onOpenChanged = [this] {
    // The scroller and the type-in editor take turns, so exactly one of them is visible. Focus is
    // grabbed only when the field is showing on screen.
    scroller.setVisible(!typeInOpen.isOpen());
    typeInOpen.setVisible(typeInOpen.isOpen());
    resized();
    if (typeInOpen.isOpen() && typeInOpen.field().isShowing())
      typeInOpen.field().grabKeyboardFocus();
  };

  for (juce::Component* control : std::initializer_list<juce::Component*>{
           &keyGroup, &mood, &detectedGroup, &accidentals, &complexity, &regenerate, &typeInGroup})
    row.addAndMakeVisible(control);

  showStore();
  // The callback captures this, which is why the destructor unsubscribes.
  subscription = store.subscribe([this] { showStore(); });
  // Other regions open the type-in editor by posting kFocusTypeInNotification.
  focusTypeIn = services.notifications.listen(std::string(kFocusTypeInNotification),
                                              [this] { typeInOpen.open(); });
}

HeaderBar::~HeaderBar() { subscription.unsubscribe(); }

int HeaderBar::preferredHeight() const {
  // The height is one captioned control, with the border and the inner margin above and below it.
  return 2 * (static_cast<int>(kBorderWidth) + kInnerMargin) + kCaptionedHeight;
}

void HeaderBar::adoptDetectedKey() {
  // Detects the key afresh from the progression instead of reusing the view shown on the button.
  const Key found = detectKey(store.state().progression);
  store.setAnchor(found.root);
  store.setMood(found.mode);
  store.setLockKey(true);
}

void HeaderBar::showStore() {
  const WorkbenchState& state = store.state();
  // The selectors show the effective key rather than the stored anchor.
  const Key effective = store.effectiveKey();

  // The items are rebuilt each time, so a switch of accidentals respells the roots.
  key.setItems(keyRootNames(state.accidentals));
  key.setSelectedIndex(effective.root);
  // The selector names itself after its choice; the key root keeps its own name.
  key.setTitle(uiString(kKeyAccessibleName));
  mood.setSelectedIndex(effective.mode == Mode::Major ? 0 : 1);
  detected.show(
      detectedKeyView(state.progression, effective, state.accidentals, state.userVoicings));

  const bool flats = state.accidentals == Accidentals::Flat;
  accidentals.setGlyph(flats ? HeaderGlyph::Flat : HeaderGlyph::Sharp);
  accidentals.setTooltip(uiString(flats ? kSwitchToSharpsTooltip : kSwitchToFlatsTooltip));
  accidentals.setTitle(uiString(flats ? kSwitchToSharpsName : kSwitchToFlatsName));

  complexity.setSelectedIndex(static_cast<int>(state.complexity));

  const RegenerateView regen = regenerateView(state.locked, state.progression.size());
  regenerate.setLabel(uiString(regen.label));
  regenerate.setTitle(uiString(regen.label));
  regenerate.setEnabled(regen.enabled);
  regenerate.setTooltip(regen.showsShortcut ? uiTooltip(regen.tooltip, kRegenerateShortcut)
                                            : uiString(regen.tooltip));
  // Labels and widths may have changed, so the row is laid out again.
  layOutRow();
}

void HeaderBar::paint(juce::Graphics& g) { drawRegionPanel(g, getLocalBounds(), paletteOf(*this)); }

void HeaderBar::resized() {
  // The scroller and the type-in editor share the area inside the border and margin.
  const auto inner = getLocalBounds().reduced(static_cast<int>(kBorderWidth) + kInnerMargin);
  scroller.setBounds(inner);
  typeInOpen.setBounds(inner);
  layOutRow();
}

void HeaderBar::layOutRow() {
  const int keyWidth = kKeyWidth;
  const int moodWidth = mood.idealWidth();
  const int complexityWidth = complexity.idealWidth();
  const int regenerateWidth = std::max(kRegenerateMinWidth, regenerate.idealWidth());
  const int typeInButtonWidth = typeInWidth(*this);

  const int group1 = keyWidth + kControlGap + moodWidth + kControlGap + DetectedKeyButton::kWidth +
                     kControlGap + kControlHeight;
  const int group2 = complexityWidth + kControlGap + regenerateWidth;
  const int group3 = typeInButtonWidth;
  // needed is the tightest row, with kMinGroupGap between groups. A wider viewport spreads the
  // spare width as two equal gaps. For example, groups of 300, 200 and 100 in an 800-wide viewport
  // give gap (800 − 600) / 2 = 100.
  const int needed = group1 + group2 + group3 + 2 * kMinGroupGap;
  const int width = std::max(needed, scroller.getWidth());
  const int gap = (width - group1 - group2 - group3) / 2;
  // A row wider than the viewport scrolls horizontally.
  row.setSize(width, kCaptionedHeight);

  const int controlTop = CaptionedGroup::kCaptionHeight + CaptionedGroup::kCaptionGap;
  int x = 0;
  // Captioned controls take the full height from the top. Uncaptioned ones sit at the control line
  // below the caption space, so every control lines up.
  auto place = [&](juce::Component& control, int w, bool captioned) {
    if (captioned)
      control.setBounds(x, 0, w, kCaptionedHeight);
    else
      control.setBounds(x, controlTop, w, kControlHeight);
    x += w + kControlGap;
  };
  place(keyGroup, keyWidth, true);
  place(mood, moodWidth, true);
  place(detectedGroup, DetectedKeyButton::kWidth, true);
  place(accidentals, kControlHeight, false);
  // Swaps the trailing kControlGap for the group gap before the second group.
  x += gap - kControlGap;
  place(complexity, complexityWidth, true);
  place(regenerate, regenerateWidth, false);
  // The type-in group is pinned to the row's right edge.
  x = width - group3;
  place(typeInGroup, typeInButtonWidth, true);
}

}  // namespace zandiro
