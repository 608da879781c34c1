/*
 * Keeps the dismissal entries in a list that the registry owns through a shared pointer. Each
 * Registration handle holds only a weak pointer to that list, so destroying the handle erases its
 * entry, and it does nothing if the registry is already gone. examinePress turns each entry into
 * an EntryView and lets decidePress choose at most one entry to dismiss; escape lets
 * entriesForEscape choose every active entry of the top priority. The onDismiss callbacks run only
 * after the choice is made, while a local copy keeps the shared list alive. pressIsInside decides
 * what counts as inside: the guarded component (widened to a field's container), the safe areas,
 * or a safe-target predicate.
 */
#include "ui/kit/dismissal_registry.h"

#include <utility>

#include "ui/kit/dismissal_rules.h"
#include "ui/kit/drop_down_selector.h"

namespace zandiro {

namespace {

const juce::Identifier kControlTargetProperty{"zandiroControlTarget"};

// A press on the area or on any of its descendants counts even when that descendant lies outside
// the area's screen bounds; otherwise the screen point decides. A hidden or deleted area never
// counts.
bool pressWithin(juce::Component* area, juce::Point<int> screenPosition, juce::Component* pressed) {
  if (area == nullptr || !area->isVisible()) return false;
  if (pressed != nullptr && (pressed == area || area->isParentOf(pressed))) return true;
  return area->getScreenBounds().contains(screenPosition);
}

}  // namespace

struct Registration::Shared {
  // Keys start at 1 and are never reused, so key 0 in a Registration, as left by a move, matches
  // no entry.
  std::uint64_t nextKey = 1;
  std::vector<std::pair<std::uint64_t, DismissalEntry>> entries;

  DismissalEntry* find(std::uint64_t key) {
    for (auto& [entryKey, entry] : entries)
      if (entryKey == key) return &entry;
    return nullptr;
  }
};

Registration::Registration(Registration&& other) noexcept
    : owner(std::move(other.owner)), entryKey(std::exchange(other.entryKey, 0)) {}

Registration& Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    reset();
    owner = std::move(other.owner);
    entryKey = std::exchange(other.entryKey, 0);
  }
  return *this;
}

void Registration::reset() {
  // If the registry has been destroyed, lock fails and only the handle itself is cleared.
  if (auto shared = owner.lock()) {
    std::erase_if(shared->entries, [&](const auto& item) { return item.first == entryKey; });
  }
  owner.reset();
  entryKey = 0;
}

bool Registration::isRegistered() const {
  auto shared = owner.lock();
  return shared && shared->find(entryKey) != nullptr;
}

DismissalRegistry::DismissalRegistry() : shared(std::make_shared<Registration::Shared>()) {}
DismissalRegistry::~DismissalRegistry() = default;

Registration DismissalRegistry::add(DismissalEntry entry) {
  const auto key = shared->nextKey++;
  shared->entries.emplace_back(key, std::move(entry));
  return Registration(shared, key);
}

namespace {

bool entryIsActive(const DismissalEntry& entry) { return !entry.isActive || entry.isActive(); }

}  // namespace

PressOutcome DismissalRegistry::examinePress(juce::Point<int> screenPosition,
                                             juce::Component* pressed, bool shiftCommandOrControl) {
  std::vector<EntryView> views;
  views.reserve(shared->entries.size());
  for (const auto& [key, entry] : shared->entries) {
    const bool active = entryIsActive(entry);
    // Inactive entries are never tested against the press position.
    views.push_back({entry.priority, active,
                     active && pressIsInside(entry, screenPosition, pressed), entry.swallowClick});
  }
  const auto decision = decidePress(views, shiftCommandOrControl);
  if (!decision.dismiss) return {};

  // decision.dismiss indexes the views, which were built in the same order as the entries, so it
  // indexes the entries too.
  const auto& [key, entry] = shared->entries[*decision.dismiss];
  PressOutcome outcome{true, entry.id, decision.swallow};
  // Copied first: dismissing usually ends the registration and with it the entry.
  auto keepAlive = shared;
  auto onDismiss = entry.onDismiss;
  if (onDismiss) onDismiss(DismissReason::ClickOutside);
  return outcome;
}

bool DismissalRegistry::escape() {
  std::vector<EntryView> views;
  std::vector<std::uint64_t> keys;
  // Keys are saved next to the views because each onDismiss may erase entries and shift positions,
  // so every chosen entry is found again by key.
  for (const auto& [key, entry] : shared->entries) {
    views.push_back({entry.priority, entryIsActive(entry), false, entry.swallowClick});
    keys.push_back(key);
  }
  const auto chosen = entriesForEscape(views);
  auto keepAlive = shared;
  for (std::size_t index : chosen) {
    auto* entry = keepAlive->find(keys[index]);
    if (entry == nullptr) continue;  // an earlier dismissal took it away
    auto onDismiss = entry->onDismiss;
    if (onDismiss) onDismiss(DismissReason::Escape);
  }
  // This reports whether anything was chosen, even if the chosen entries have no onDismiss.
  return !chosen.empty();
}

bool DismissalRegistry::hasActiveEntries() const {
  for (const auto& [key, entry] : shared->entries)
    if (entryIsActive(entry)) return true;
  return false;
}

std::size_t DismissalRegistry::entryCount() const { return shared->entries.size(); }

bool pressIsInside(const DismissalEntry& entry, juce::Point<int> screenPosition,
                   juce::Component* pressed) {
  juce::Component* guarded = entry.guarded.getComponent();
  // When the guarded component is a field, its parent becomes the guarded region, so a press
  // elsewhere in that container does not dismiss the entry.
  if (guarded != nullptr && isFieldLike(*guarded) && guarded->getParentComponent() != nullptr)
    guarded = guarded->getParentComponent();
  if (pressWithin(guarded, screenPosition, pressed)) return true;
  for (const auto& area : entry.safeAreas)
    if (pressWithin(area.getComponent(), screenPosition, pressed)) return true;
  // isSafeTarget also receives null when no component was pressed.
  return entry.isSafeTarget && entry.isSafeTarget(pressed);
}

bool isFieldLike(const juce::Component& component) {
  return dynamic_cast<const juce::TextEditor*>(&component) != nullptr ||
         dynamic_cast<const juce::ComboBox*>(&component) != nullptr ||
         dynamic_cast<const DropDownSelector*>(&component) != nullptr;
}

bool isControlTarget(juce::Component* component) {
  // The walk goes up through every ancestor, so a press on a child drawn inside a button still
  // counts as a control target.
  for (auto* c = component; c != nullptr; c = c->getParentComponent()) {
    if (dynamic_cast<juce::Button*>(c) != nullptr || isFieldLike(*c) ||
        static_cast<bool>(c->getProperties()[kControlTargetProperty]))
      return true;
  }
  return false;
}

void markAsControlTarget(juce::Component& component) {
  component.getProperties().set(kControlTargetProperty, true);
}

}  // namespace zandiro
