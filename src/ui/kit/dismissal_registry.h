#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zandiro {

enum class DismissReason { ClickOutside, Escape };

// A popover, menu or transient mode that a press outside or Escape closes.
struct DismissalEntry {
  std::string id{};
  // The region it guards; none means only its safe areas count. A text field,
  // drop-down or text area guards its immediate container.
  juce::Component::SafePointer<juce::Component> guarded{};
  std::function<bool()> isActive{};  // none: always active
  std::function<void(DismissReason)> onDismiss{};
  std::vector<juce::Component::SafePointer<juce::Component>> safeAreas{};
  std::function<bool(juce::Component* pressed)> isSafeTarget{};
  int priority = 0;
  bool swallowClick = false;
};

struct PressOutcome {
  bool dismissed = false;
  std::string dismissedId;
  bool swallow = false;  // the click completing this press must reach no control
};

class DismissalRegistry;

// Keeps an entry registered for as long as it lives.
class Registration {
 public:
  Registration() = default;
  Registration(Registration&& other) noexcept;
  Registration& operator=(Registration&& other) noexcept;
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { reset(); }

  void reset();
  bool isRegistered() const;

 private:
  friend class DismissalRegistry;
  struct Shared;
  Registration(std::weak_ptr<Shared> registry, std::uint64_t key)
      : owner(std::move(registry)), entryKey(key) {}

  std::weak_ptr<Shared> owner;
  std::uint64_t entryKey = 0;
};

// The window's one list of everything a press outside or Escape closes.
class DismissalRegistry {
 public:
  DismissalRegistry();
  ~DismissalRegistry();
  DismissalRegistry(const DismissalRegistry&) = delete;
  DismissalRegistry& operator=(const DismissalRegistry&) = delete;

  [[nodiscard]] Registration add(DismissalEntry entry);

  // Run for every press before any control receives it. `pressed` is the
  // component that would receive the press (null for none).
  PressOutcome examinePress(juce::Point<int> screenPosition, juce::Component* pressed,
                            bool shiftCommandOrControl);
  // Escape: true when it closed something and must go no further.
  bool escape();

  bool hasActiveEntries() const;
  std::size_t entryCount() const;

 private:
  std::shared_ptr<Registration::Shared> shared;
};

// Whether the press on `pressed` falls inside the entry's guarded region or a
// safe area, or on a safe target.
bool pressIsInside(const DismissalEntry& entry, juce::Point<int> screenPosition,
                   juce::Component* pressed);

// The component or an ancestor is a button, text field, drop-down or text
// area: the common safe area "every button, text field, drop-down and text area".
bool isControlTarget(juce::Component* component);
// For controls of other kinds that count as one of those (an editable field
// drawn by hand, say).
void markAsControlTarget(juce::Component& component);
// Text fields, drop-downs and text areas guard their immediate container.
bool isFieldLike(const juce::Component& component);

}  // namespace zandiro
