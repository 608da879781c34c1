#pragma once

#include <memory>
#include <vector>

#include "fake_system_clipboard.h"
#include "state/commands.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro::store_test {

// A store and its commands over a fake clipboard, with the master levels the
// commands set recorded.
struct CommandsRig {
  std::shared_ptr<FakeSystemClipboard> clipboard = std::make_shared<FakeSystemClipboard>();
  Store store{[this] {
    StoreServices services = fakeServices();
    services.systemClipboard = clipboard;
    return services;
  }()};
  std::vector<double> masterLevels;
  Commands commands{store,
                    {.setMasterVolume = [this](double db) { masterLevels.push_back(db); },
                     .systemClipboard = clipboard}};
};

}  // namespace zandiro::store_test
