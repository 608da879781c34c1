#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace zandiro {

// Keeps one listener of a EventSignal connected while it lives. It may outlive the signal.
class EventConnection {
 public:
  EventConnection() = default;
  explicit EventConnection(std::function<void()> disconnect)
      : disconnectNow(std::move(disconnect)) {}
  EventConnection(EventConnection&& other) noexcept
      : disconnectNow(std::exchange(other.disconnectNow, {})) {}
  EventConnection& operator=(EventConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      disconnectNow = std::exchange(other.disconnectNow, {});
    }
    return *this;
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { disconnect(); }

  void disconnect() {
    if (auto run = std::exchange(disconnectNow, {})) run();
  }

 private:
  std::function<void()> disconnectNow;
};

// An event with any number of listeners, all on the interface thread. A
// listener may connect or disconnect listeners while it is being called.
template <class... Args>
class EventSignal {
 public:
  [[nodiscard]] EventConnection connect(std::function<void(Args...)> listener) {
    const int id = listeners->nextId++;
    listeners->callbacks.emplace(id, std::move(listener));
    return EventConnection([weak = std::weak_ptr<Listeners>(listeners), id] {
      if (auto list = weak.lock()) list->callbacks.erase(id);
    });
  }

  void emit(Args... args) const {
    // A copy, so the list may change while it is being told.
    const auto callbacks = listeners->callbacks;
    for (const auto& [id, callback] : callbacks)
      if (listeners->callbacks.contains(id)) callback(args...);
  }

  size_t listenerCount() const { return listeners->callbacks.size(); }

 private:
  struct Listeners {
    int nextId = 0;
    std::map<int, std::function<void(Args...)>> callbacks;
  };
  std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
};

}  // namespace zandiro
