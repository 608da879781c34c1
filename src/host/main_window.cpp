/*
 * Builds the main window around the application menu. The constructor installs the menu as the
 * macOS main menu or, elsewhere, as a bar inside the window, sizes the window to allow for that
 * bar and leaves it hidden. reveal() shows it a single time, the close button asks the application
 * to quit, and the destructor takes the menu down before clearing the content.
 */
#include "host/main_window.h"

#include "ui/kit/theme.h"

namespace zandiro {

MainWindow::MainWindow(ApplicationMenu& menu, bool onDesktop)
    : juce::DocumentWindow("Zandiro", kWindowStartColour, juce::DocumentWindow::allButtons,
                           onDesktop),
      menu(menu) {
  setUsingNativeTitleBar(true);
#if JUCE_MAC
  juce::MenuBarModel::setMacMainMenu(&menu);
#else
  setMenuBar(&menu);
#endif
  // The menu bar sits inside the window here: the sizes are the content's.
  const int menuBar = getMenuBarComponent() != nullptr ? getMenuBarComponent()->getHeight() : 0;
  setResizable(true, false);
  // The upper limit is 16384 pixels each way.
  setResizeLimits(kMinWidth, kMinHeight + menuBar, 1 << 14, 1 << 14);
  if (onDesktop)
    centreWithSize(kWidth, kHeight + menuBar);
  else
    setSize(kWidth, kHeight + menuBar);
  setVisible(false);
}

MainWindow::~MainWindow() {
#if JUCE_MAC
  juce::MenuBarModel::setMacMainMenu(nullptr);
#else
  setMenuBar(nullptr);
#endif
  clearContentComponent();
}

void MainWindow::reveal() {
  if (revealed) return;
  revealed = true;
  setVisible(true);
  toFront(true);
}

void MainWindow::closeButtonPressed() {
  if (auto* application = juce::JUCEApplicationBase::getInstance())
    application->systemRequestedQuit();
}

bool MainWindow::keyPressed(const juce::KeyPress& key) {
  // The menu's own shortcut, wherever the focus is.
  if (ApplicationMenu::isCopyRomansKey(key)) {
    menu.perform(ApplicationMenu::CopyRomans);
    return true;
  }
  return juce::DocumentWindow::keyPressed(key);
}

}  // namespace zandiro
