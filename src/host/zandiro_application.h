#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <string_view>

#include "host/application_menu.h"
#include "host/desktop_clipboard.h"
#include "host/document_window.h"
#include "host/main_window.h"
#include "host/workbench.h"
#include "model/version.h"
#include "state/file_key_value_store.h"
#include "ui/frame/window_content.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

inline constexpr std::string_view kApplicationName = "Zandiro";

// The desktop application: opens the user's key-value store, applies the
// stored theme, creates the hidden main window with its menu, builds the
// interface inside the error guard, restores the session (a share link given
// as the first argument wins over the stored one), then shows the window and
// lets the boot screen fade.
class Zandiro : public juce::JUCEApplication {
 public:
  static constexpr int kRevealAtLatestMs = 3000;

  Zandiro() = default;

  const juce::String getApplicationName() override { return kApplicationName.data(); }
  const juce::String getApplicationVersion() override {
    return juce::String(kVersion.data(), kVersion.size());
  }
  bool moreThanOneInstanceAllowed() override { return true; }

  void initialise(const juce::String& commandLine) override;
  void shutdown() override;
  void systemRequestedQuit() override { quit(); }
  void anotherInstanceStarted(const juce::String&) override {}
  void unhandledException(const std::exception* failure, const juce::String& sourceFile,
                          int line) override;

 private:
  // Builds the store, the engine and the frame, and restores the session.
  void buildInterface();
  // The error screen's button: the stored session goes, the theme stays.
  void resetStoredSession();
  // Replaces the interface with the error screen once the current call has
  // returned: the failure may come from inside the interface.
  void stopInterface(const std::string& message);
  void showAbout();
  void reportStartUp();
  MenuActions menuActions();

  std::unique_ptr<FileKeyValueStore> storage;
  ThemeLookAndFeel lookAndFeel;
  std::shared_ptr<DesktopClipboard> clipboard = std::make_shared<DesktopClipboard>();
  std::unique_ptr<ApplicationMenu> menu;
  std::unique_ptr<DocumentWindows> documents;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<WindowContent> content;
  std::unique_ptr<Workbench> workbench;
  Frame* frame = nullptr;  // inside the error guard while it stands
  std::string linkFragment;
};

}  // namespace zandiro
