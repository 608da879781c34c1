#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zandiro {

// Application-wide notifications without data, such as "brevika:open-help":
// any part of the interface posts one by name, and every listener for that
// name is called at once, on the interface thread.
class Notifications {
 public:
  class Listener;

  void post(std::string_view name);
  // Called for every post of `name` until the handle goes.
  [[nodiscard]] Listener listen(std::string name, std::function<void()> callback);

  // Keeps a callback registered while it lives; it may outlive the notifications.
  class Listener {
   public:
    Listener() = default;
    Listener(Listener&& other) noexcept;
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

   private:
    friend class Notifications;
    struct Registry;
    Listener(std::weak_ptr<Registry> registry, int id);
    void release();

    std::weak_ptr<Registry> registry;
    int id = 0;
  };

 private:
  std::shared_ptr<Listener::Registry> registry = makeRegistry();
  static std::shared_ptr<Listener::Registry> makeRegistry();
};

}  // namespace zandiro
