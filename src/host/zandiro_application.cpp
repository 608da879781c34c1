#include "host/zandiro_application.h"

#include <cstdio>

#include "host/platform_services.h"
#include "host/reduced_motion.h"
#include "host/startup_report.h"
#include "host/workbench_interface.h"
#include "ui/file_bar/midi_drag_out.h"

namespace zandiro {

void Zandiro::initialise(const juce::String& commandLine) {
  storage = std::make_unique<FileKeyValueStore>(defaultStoreFile());
  for (const auto& unreadable : storage->setAside())
    juce::Logger::writeToLog("Unreadable store moved aside: " + juce::String(unreadable.string()));

  // The stored theme comes first, so a dark-theme user never sees a light flash.
  const Theme theme = loadStoredTheme(*storage);
  lookAndFeel.setTheme(theme);
  juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);

  menu = std::make_unique<ApplicationMenu>(menuActions());
  window = std::make_unique<MainWindow>(*menu);
  juce::Timer::callAfterDelay(kRevealAtLatestMs,
                              [safe = juce::Component::SafePointer(window.get())] {
                                if (safe != nullptr) safe->reveal();
                              });

  content = std::make_unique<WindowContent>(theme, systemPrefersReducedMotion(),
                                            [this] { resetStoredSession(); });
  window->setContentNonOwned(content.get(), false);
  if (startupReportRequested()) content->onFirstPaint = [this] { reportStartUp(); };

  const auto arguments = getCommandLineParameterArray();
  if (!arguments.isEmpty()) linkFragment = shareLinkFragment(arguments[0].toStdString());
  buildInterface();

  // Shown once the content is laid out and about to paint; the boot screen
  // covers it for two display frames more.
  juce::MessageManager::callAsync([this] {
    if (window == nullptr) return;
    window->reveal();
    if (auto* boot = content->bootScreen()) boot->dismissAfterDisplayFrames();
  });
}

void Zandiro::buildInterface() {
  auto& guard = content->guard();
  guard.attempt([this, &guard] {
    workbench = std::make_unique<Workbench>(
        *storage, clipboard,
        WorkbenchOptions{.midiBackend = nullptr, .reducedMotion = systemPrefersReducedMotion()});
    if (!documents) documents = std::make_unique<DocumentWindows>();
    HelpLinks links{
        .openDocument = [this](std::string_view address,
                               std::string_view title) { return documents->open(address, title); },
        .openExternal = [](std::string_view address) { return openExternalUrl(address); },
        // The maker's pages have no addresses yet: their links stay hidden.
        .contactAddress = {},
        .websiteAddress = {},
        .communityAddress = {},
        .stopInterface = [this](const std::string& message) { stopInterface(message); },
    };
    // Dragged MIDI files live in a folder that goes with the interface.
    auto built = std::make_unique<WorkbenchInterface>(
        *workbench, nullptr, std::move(links),
        platformMidiDragOut(std::make_shared<DragOutFolder>()));
    frame = &built->frame();
    guard.setContent(std::move(built));
    workbench->restoreSession(linkFragment);
  });
  if (guard.hasFailed()) frame = nullptr;
  // A link restores once; a rebuild after a reset starts from the stored state.
  linkFragment.clear();
}

void Zandiro::resetStoredSession() {
  frame = nullptr;
  content->guard().clear();
  // The workbench writes its last state as it goes, so the session is
  // removed after it is gone, not before.
  workbench.reset();
  if (auto removed = removeStoredSession(*storage); !removed.ok())
    juce::Logger::writeToLog("Could not remove the stored session: " +
                             juce::String::fromUTF8(removed.failure->c_str()));
  buildInterface();
}

void Zandiro::unhandledException(const std::exception* failure, const juce::String&, int) {
  // Possibly thrown while painting.
  stopInterface(failure != nullptr ? failure->what() : "Unknown failure");
}

void Zandiro::stopInterface(const std::string& message) {
  juce::MessageManager::callAsync([this, message] {
    if (content == nullptr) return;
    frame = nullptr;
    content->guard().showFailure(message);
  });
}

void Zandiro::shutdown() {
  frame = nullptr;
  if (content) content->guard().clear();
  workbench.reset();
  window.reset();
  documents.reset();
  content.reset();
  menu.reset();
  juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  storage.reset();
}

void Zandiro::reportStartUp() {
  const double firstPaintMs = millisecondsSinceStart();
  // Settled memory: after the interface's first timers and paints have run.
  juce::Timer::callAfterDelay(500, [this, firstPaintMs] {
    std::printf("first paint %.1f ms after start; resident memory %.1f MB\n", firstPaintMs,
                residentMegabytes());
    std::fflush(stdout);
    systemRequestedQuit();
  });
}

void Zandiro::showAbout() {
  auto options = juce::MessageBoxOptions()
                     .withIconType(juce::MessageBoxIconType::InfoIcon)
                     .withTitle("About Zandiro")
                     .withMessage(juce::String(kApplicationName.data()) + "\nVersion " +
                                  juce::String(kVersion.data(), kVersion.size()) +
                                  "\n\nChord progression workbench.")
                     .withButton("OK")
                     .withAssociatedComponent(window.get());
  juce::AlertWindow::showAsync(options, nullptr);
}

MenuActions Zandiro::menuActions() {
  MenuActions actions;
  actions.about = [this] { showAbout(); };
  actions.quit = [this] { systemRequestedQuit(); };
  actions.minimise = [this] {
    if (window) window->setMinimised(true);
  };
  actions.maximise = [this] {
    if (window) window->setFullScreen(!window->isFullScreen());
  };
  actions.editKey = [this](const juce::KeyPress& key) {
    juce::Component* target = juce::Component::getCurrentlyFocusedComponent();
    if (target == nullptr) target = frame;
    // As if the key had been pressed: the control with the focus acts first.
    for (; target != nullptr; target = target->getParentComponent())
      if (target->keyPressed(key)) return;
  };
  actions.sendEvent = [this](std::string_view event) {
    if (frame != nullptr) frame->handleShellEvent(event);
  };
  return actions;
}

}  // namespace zandiro
