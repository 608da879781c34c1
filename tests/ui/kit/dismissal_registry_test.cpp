/*
 * Tests dismissal in two layers. First the pure rules: decidePress and entriesForEscape take lists
 * of EntryView. Then DismissalRegistry against real components. For a press, active entries are
 * checked from the highest priority down, in registration order within a priority. The first entry
 * the press falls outside of is dismissed, and that entry decides whether the click is swallowed.
 * Entries below priority zero are skipped while a modifier is held. Escape takes every active
 * entry of the highest active priority. Registrations own their entries and may end themselves
 * while being dismissed.
 */
#include "ui/kit/dismissal_registry.h"

#include <gtest/gtest.h>

#include <map>

#include "ui/kit/dismissal_rules.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// `dismissed` is the index into `entries` expected to be dismissed, or empty when none is.
struct DecisionCase {
  const char* name;
  std::vector<EntryView> entries;
  bool modifier;
  std::optional<std::size_t> dismissed;
  bool swallow;
};

TEST(DismissalRules, APressDismissesTheFirstEntryItFallsOutsideFromTheTopPriorityDown) {
  // Each EntryView is read as priority, active, press-inside and swallow. For example, in "inside
  // the higher passes on to the lower", the press is inside entry 1 (priority 2), so entry 0 is
  // dismissed and its swallow flag is reported.
  const DecisionCase cases[] = {
      {"nothing registered", {}, false, std::nullopt, false},
      {"the higher priority goes first",
       {{1, true, false, false}, {2, true, false, false}},
       false,
       1,
       false},
      {"inside the higher passes on to the lower",
       {{1, true, false, true}, {2, true, true, false}},
       false,
       0,
       true},
      {"inside both dismisses nothing",
       {{1, true, true, false}, {2, true, true, false}},
       false,
       std::nullopt,
       false},
      {"inactive entries take no part",
       {{1, true, false, false}, {5, false, false, true}},
       false,
       0,
       false},
      {"equal priorities in registration order",
       {{0, true, false, false}, {0, true, false, true}},
       false,
       0,
       false},
      {"below zero is skipped with a modifier",
       {{-1, true, false, false}},
       true,
       std::nullopt,
       false},
      {"below zero without a modifier is dismissed", {{-1, true, false, false}}, false, 0, false},
      {"zero is not skipped with a modifier",
       {{-1, true, false, false}, {0, true, false, true}},
       true,
       1,
       true},
  };
  for (const auto& c : cases) {
    const auto decision = decidePress(c.entries, c.modifier);
    EXPECT_EQ(decision.dismiss, c.dismissed) << c.name;
    EXPECT_EQ(decision.swallow, c.swallow) << c.name;
  }
}

TEST(DismissalRules, EscapeTakesEveryActiveEntryOfTheTopPriority) {
  EXPECT_TRUE(entriesForEscape({}).empty());
  // The top active priority is 2, so indices 1 and 3 are taken; the inactive index 2 is left out.
  EXPECT_EQ(entriesForEscape({{1, true}, {2, true}, {2, false}, {2, true}, {-1, true}}),
            (std::vector<std::size_t>{1, 3}));
  // The inactive priority-3 entry does not set the top priority, so both -1 entries are taken.
  EXPECT_EQ(entriesForEscape({{-1, true}, {-1, true}, {3, false}}),
            (std::vector<std::size_t>{0, 1}));
}

// A window with two open menus, a text field in a toolbar and a plain area.
class DismissalRegistryTest : public ui_test::GuiTest {
 protected:
  // The window is never shown. Presses are given to examinePress directly, in global coordinates.
  DismissalRegistryTest() {
    window.setBounds(0, 0, 600, 400);
    for (auto* c : {&lowMenu, &highMenu, &toolbar, &plain, &safe}) window.addAndMakeVisible(*c);
    lowMenu.setBounds(10, 10, 100, 100);
    highMenu.setBounds(200, 10, 100, 100);
    toolbar.setBounds(10, 200, 300, 40);
    toolbar.addAndMakeVisible(field);
    field.setBounds(10, 5, 100, 30);
    plain.setBounds(400, 300, 100, 50);
    safe.setBounds(400, 10, 100, 50);
  }

  // Records each dismissal reason under the entry's id, so tests can check which entry closed and
  // why.
  Registration add(std::string id, juce::Component* guarded, int priority, bool swallow = false) {
    DismissalEntry entry;
    entry.id = id;
    entry.guarded = guarded;
    entry.priority = priority;
    entry.swallowClick = swallow;
    entry.onDismiss = [this, id](DismissReason reason) { dismissals[id].push_back(reason); };
    return registry.add(std::move(entry));
  }

  // Presses at the centre of the component, converted to global coordinates.
  PressOutcome pressOn(juce::Component& component, bool modifier = false) {
    const auto centre = component.getLocalBounds().getCentre();
    return registry.examinePress(component.localPointToGlobal(centre), &component, modifier);
  }

  DismissalRegistry registry;
  juce::Component window, lowMenu, highMenu, toolbar, plain, safe;
  juce::TextEditor field;
  std::map<std::string, std::vector<DismissReason>> dismissals;
};

// "high" swallows, and "also-high" has no guarded component, so every press falls outside it.
// Dismissing an entry leaves it registered and active, which is why a later press inside highMenu
// passes over "high" and dismisses "also-high" without swallowing. Escape then closes both
// priority-2 entries and leaves "low" alone.
TEST_F(DismissalRegistryTest, AnOutsideClickClosesOnlyTheHigherMenuAndEscapeAllOfTheTop) {
  auto low = add("low", &lowMenu, 1);
  auto high = add("high", &highMenu, 2, true);
  auto alsoHigh = add("also-high", nullptr, 2);

  auto outcome = pressOn(plain);
  EXPECT_TRUE(outcome.dismissed);
  EXPECT_EQ(outcome.dismissedId, "high");
  EXPECT_TRUE(outcome.swallow);
  EXPECT_EQ(dismissals["high"], std::vector{DismissReason::ClickOutside});
  EXPECT_TRUE(dismissals["low"].empty());

  // A press inside the higher menu passes it over, to the first it is outside of.
  outcome = pressOn(highMenu);
  EXPECT_EQ(outcome.dismissedId, "also-high");
  EXPECT_FALSE(outcome.swallow);

  EXPECT_TRUE(registry.escape());
  EXPECT_EQ(dismissals["high"].back(), DismissReason::Escape);
  EXPECT_EQ(dismissals["also-high"].back(), DismissReason::Escape);
  EXPECT_TRUE(dismissals["low"].empty());
}

// While a modifier is held, a priority -1 entry survives an outside press; without the modifier,
// the same press dismisses it.
TEST_F(DismissalRegistryTest, AnEntryBelowZeroStaysWhileAModifierIsHeld) {
  auto selection = add("card-multi-selection", nullptr, -1);
  EXPECT_FALSE(pressOn(plain, true).dismissed);
  EXPECT_TRUE(dismissals["card-multi-selection"].empty());
  EXPECT_TRUE(pressOn(plain, false).dismissed);
}

TEST_F(DismissalRegistryTest, SafeAreasSafeTargetsAndAFieldsContainerCountAsInside) {
  DismissalEntry entry;
  entry.id = "popover";
  entry.guarded = &field;
  entry.safeAreas = {&safe};
  entry.isSafeTarget = [this](juce::Component* pressed) { return pressed == &lowMenu; };
  entry.onDismiss = [this](DismissReason reason) { dismissals["popover"].push_back(reason); };
  auto registration = registry.add(std::move(entry));

  EXPECT_FALSE(pressOn(safe).dismissed);
  EXPECT_FALSE(pressOn(lowMenu).dismissed);
  // A field guards its whole toolbar: a press beside it is still inside.
  EXPECT_FALSE(
      registry.examinePress(toolbar.localPointToGlobal(juce::Point<int>(250, 20)), &toolbar, false)
          .dismissed);
  EXPECT_TRUE(dismissals["popover"].empty());
  EXPECT_TRUE(pressOn(plain).dismissed);
}

// isActive is asked on every press, Escape and hasActiveEntries call. Moving a Registration moves
// the entry's ownership, and resetting it removes the entry, so the later press dismisses nothing
// and only one dismissal is recorded.
TEST_F(DismissalRegistryTest, EntriesLiveAsLongAsTheirRegistrationAndActivityIsCheckedPerPress) {
  bool active = false;
  DismissalEntry entry;
  entry.id = "mode";
  entry.isActive = [&] { return active; };
  entry.onDismiss = [this](DismissReason reason) { dismissals["mode"].push_back(reason); };
  auto registration = registry.add(std::move(entry));

  EXPECT_FALSE(registry.hasActiveEntries());
  EXPECT_FALSE(pressOn(plain).dismissed);
  EXPECT_FALSE(registry.escape());
  active = true;
  EXPECT_TRUE(registry.hasActiveEntries());

  Registration moved = std::move(registration);
  EXPECT_FALSE(registration.isRegistered());
  EXPECT_TRUE(moved.isRegistered());
  EXPECT_TRUE(pressOn(plain).dismissed);

  moved.reset();
  EXPECT_EQ(registry.entryCount(), 0u);
  EXPECT_FALSE(pressOn(plain).dismissed);
  EXPECT_EQ(dismissals["mode"].size(), 1u);
}

// Each onDismiss resets its own registration during Escape. Both entries are still dismissed, and
// the registry ends up empty.
TEST_F(DismissalRegistryTest, AnEntryMayEndItsOwnRegistrationWhenDismissed) {
  Registration first, second;
  int closed = 0;
  for (auto* registration : {&first, &second}) {
    DismissalEntry entry;
    entry.priority = 3;
    entry.onDismiss = [&closed, registration](DismissReason) {
      ++closed;
      registration->reset();
    };
    *registration = registry.add(std::move(entry));
  }
  EXPECT_TRUE(registry.escape());
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(registry.entryCount(), 0u);
}

// Buttons, anything inside a button, text editors and explicitly marked components are control
// targets; a plain component and null are not.
TEST_F(DismissalRegistryTest, ButtonsFieldsAndMarkedComponentsAreControlTargets) {
  juce::TextButton button("ok");
  juce::Label inButton;
  button.addAndMakeVisible(inButton);
  EXPECT_TRUE(isControlTarget(&button));
  EXPECT_TRUE(isControlTarget(&inButton));
  EXPECT_TRUE(isControlTarget(&field));
  EXPECT_FALSE(isControlTarget(&plain));
  EXPECT_FALSE(isControlTarget(nullptr));
  markAsControlTarget(plain);
  EXPECT_TRUE(isControlTarget(&plain));
}

}  // namespace
}  // namespace zandiro
