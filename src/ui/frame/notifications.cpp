/*
 * Keeps the listener entries in a registry behind a shared_ptr. Each handle holds only a weak_ptr
 * and its id, so a handle that outlives the Notifications finds the registry gone and releases
 * nothing. post matches names exactly and calls the listeners in id order, which is the order they
 * were added.
 */
#include "ui/frame/notifications.h"

#include <utility>
#include <vector>

namespace zandiro {

struct Notifications::Listener::Registry {
  struct Entry {
    std::string name;
    std::function<void()> callback;
  };
  // Ids start at 1 because 0 marks an empty or moved-from handle.
  int nextId = 1;
  std::map<int, Entry> entries;
};

std::shared_ptr<Notifications::Listener::Registry> Notifications::makeRegistry() {
  return std::make_shared<Listener::Registry>();
}

void Notifications::post(std::string_view name) {
  // A listener may add or drop listeners while it runs: call a copy.
  std::vector<std::function<void()>> callbacks;
  for (const auto& [id, entry] : registry->entries)
    if (entry.name == name) callbacks.push_back(entry.callback);
  // Because of the copy, a listener released during this post is still called this once, and one
  // added during it is not.
  for (const auto& callback : callbacks) callback();
}

Notifications::Listener Notifications::listen(std::string name, std::function<void()> callback) {
  const int id = registry->nextId++;
  registry->entries.emplace(id, Listener::Registry::Entry{std::move(name), std::move(callback)});
  return Listener(registry, id);
}

Notifications::Listener::Listener(std::weak_ptr<Registry> registry, int id)
    : registry(std::move(registry)), id(id) {}

Notifications::Listener::Listener(Listener&& other) noexcept
    : registry(std::move(other.registry)), id(std::exchange(other.id, 0)) {}

Notifications::Listener& Notifications::Listener::operator=(Listener&& other) noexcept {
  if (this != &other) {
    // The handle's own entry is dropped first, so it is not left registered with no handle.
    release();
    registry = std::move(other.registry);
    id = std::exchange(other.id, 0);
  }
  return *this;
}

Notifications::Listener::~Listener() { release(); }

void Notifications::Listener::release() {
  // The lock fails once the Notifications is gone, and erasing id 0 finds nothing.
  if (auto entries = registry.lock()) entries->entries.erase(id);
  registry.reset();
  id = 0;
}

}  // namespace zandiro
