#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/ui_test_support.h"

namespace zandiro::header_test {

// A whole workbench with virtual MIDI devices, for driving the header and
// the transport bar headless.
class WorkbenchRig : public ui_test::GuiTest {
 protected:
  Store& store() { return workbench.store(); }

  MemoryKeyValueStore storage;
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  std::shared_ptr<MemoryMidiBackend> midiBackend = std::make_shared<MemoryMidiBackend>();
  Workbench workbench{storage, clipboard, {.midiBackend = midiBackend}};
  UiServices services = workbench.uiServices();
};

}  // namespace zandiro::header_test
