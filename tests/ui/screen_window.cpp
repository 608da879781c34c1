/*
 * Gives tests a top-level window that behaves as if on screen without a platform window. A
 * recording peer stands in for the native one and gathers repaint requests into the window's dirty
 * list. flush paints just those areas onto a kept screen image, and screenMatchesFreshPaint
 * compares that image with a full repaint, so a change that never asked for a repaint shows as
 * stale pixels. The mouse helpers feed events through the peer, each 1000 ms after the last, and
 * runMessagesFor pumps the message queue in real time so timers and async updates run.
 */
#include "ui/screen_window.h"

#include <cstdlib>
#include <cstring>

#include "ui/kit/theme_look_and_feel.h"

namespace juce {
// The message loop's single step, which JUCE keeps for its own dispatch loop.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}  // namespace juce

namespace zandiro::ui_test {

namespace {

constexpr int kMouseStepMs = 1000;  // apart enough that no two presses make a double-click

// The renderer smooths an outline a little differently where the edge of
// the repainted area cuts through it: a level or two on a few pixels. Ghosts
// differ by far more than that.
constexpr int kEdgeSmoothingTolerance = 2;

// Compares the channels one at a time: two pixels count as the same when no channel differs by
// more than two levels.
bool sameWithinSmoothing(juce::Colour a, juce::Colour b) {
  const auto close = [](juce::uint8 x, juce::uint8 y) {
    return std::abs(int(x) - int(y)) <= kEdgeSmoothingTolerance;
  };
  return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) &&
         close(a.getBlue(), b.getBlue()) && close(a.getAlpha(), b.getAlpha());
}

}  // namespace

// Stands in for the platform window: it keeps its bounds and collects the
// repaint requests, and never draws by itself.
class ScreenWindow::RecordingPeer : public juce::ComponentPeer {
 public:
  // Created by createNewPeer when the window is added to the desktop, and bound to that window for
  // its repaints and flushes.
  RecordingPeer(ScreenWindow& window, int styleFlags)
      : juce::ComponentPeer(window, styleFlags), window(window) {}

  void* getNativeHandle() const override { return nullptr; }
  void setVisible(bool) override {}
  void setTitle(const juce::String&) override {}
  // Bounds are only stored. getBounds, the coordinate conversions and contains all derive from
  // them, so global positions are local ones offset by the stored top-left.
  void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
  juce::Rectangle<int> getBounds() const override { return bounds; }
  juce::Point<float> localToGlobal(juce::Point<float> p) override {
    return p + bounds.getPosition().toFloat();
  }
  juce::Point<float> globalToLocal(juce::Point<float> p) override {
    return p - bounds.getPosition().toFloat();
  }
  void setMinimised(bool) override {}
  bool isMinimised() const override { return false; }
  void setFullScreen(bool) override {}
  bool isFullScreen() const override { return false; }
  void setIcon(const juce::Image&) override {}
  bool contains(juce::Point<int> localPos, bool) const override {
    return bounds.withZeroOrigin().contains(localPos);
  }
  OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  juce::BorderSize<int> getFrameSize() const override { return {}; }
#pragma GCC diagnostic pop
  bool setAlwaysOnTop(bool) override { return true; }
  void toFront(bool) override {}
  void toBehind(juce::ComponentPeer*) override {}
  bool isFocused() const override { return true; }
  void grabFocus() override {}
  void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
  // Requests are not drawn here but added to the window's dirty list. A request for immediate
  // painting drains that list through flush.
  void repaint(const juce::Rectangle<int>& area) override { window.dirty.add(area); }
  void performAnyPendingRepaintsNow() override { window.flush(); }
  void setAlpha(float) override {}
  juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

 private:
  ScreenWindow& window;
  juce::Rectangle<int> bounds;
};

// addToDesktop creates the recording peer, which paintAfresh needs in order to paint. Clearing
// dirty afterwards drops the requests raised during setup, since the first full paint already
// covers them.
ScreenWindow::ScreenWindow(int width, int height, juce::LookAndFeel& look) {
  setLookAndFeel(&look);
  setOpaque(true);
  setBounds(0, 0, width, height);
  setVisible(true);
  addToDesktop(0);
  screenImage = paintAfresh();
  dirty.clear();
}

// Takes the children and the peer away before the look the constructor attached is cleared.
ScreenWindow::~ScreenWindow() {
  removeAllChildren();
  removeFromDesktop();
  setLookAndFeel(nullptr);
}

juce::ComponentPeer* ScreenWindow::createNewPeer(int styleFlags, void*) {
  return new RecordingPeer(*this, styleFlags);
}

// Fills the whole window with its look's background, beneath every child.
void ScreenWindow::paint(juce::Graphics& g) { g.fillAll(paletteOf(*this).bg); }

// Does nothing with no pending areas or before the screen image exists. std::exchange empties
// dirty before painting, so requests raised during the paint stay queued for the next flush.
void ScreenWindow::flush() {
  if (dirty.isEmpty() || !screenImage.isValid()) return;
  const juce::RectangleList<int> areas = std::exchange(dirty, {});
  // As the platform window does: clear what is repainted, then paint the
  // whole tree clipped to it.
  for (const auto& area : areas) screenImage.clear(area);
  // The renderer is clipped to the pending areas, so only those pixels are redrawn and any stale
  // content elsewhere stays visible.
  juce::LowLevelGraphicsSoftwareRenderer context(screenImage, {}, areas);
  getPeer()->handlePaint(context);
}

// A complete paint of the current state, through the same peer path as flush, used as the
// reference.
juce::Image ScreenWindow::paintAfresh() {
  juce::Image image(juce::Image::ARGB, getWidth(), getHeight(), true);
  juce::LowLevelGraphicsSoftwareRenderer context(image, {},
                                                 juce::RectangleList<int>(image.getBounds()));
  getPeer()->handlePaint(context);
  return image;
}

::testing::AssertionResult ScreenWindow::screenMatchesFreshPaint(const std::string& step) {
  flush();
  const juce::Image fresh = paintAfresh();
  int differing = 0;
  juce::Rectangle<int> where;
  juce::String examples;
  const juce::Image::BitmapData shown(screenImage, juce::Image::BitmapData::readOnly);
  const juce::Image::BitmapData painted(fresh, juce::Image::BitmapData::readOnly);
  // Bytes in one row of pixels, so whole rows can be compared with memcmp.
  const size_t rowBytes = static_cast<size_t>(shown.width * shown.pixelStride);
  for (int y = 0; y < shown.height; ++y) {
    // Rows that are byte-identical are skipped quickly; only the others are checked pixel by pixel
    // within the smoothing tolerance.
    if (std::memcmp(shown.getLinePointer(y), painted.getLinePointer(y), rowBytes) == 0) continue;
    for (int x = 0; x < shown.width; ++x)
      if (!sameWithinSmoothing(shown.getPixelColour(x, y), painted.getPixelColour(x, y))) {
        // Only the first three differences are described, but each one is counted and widens the
        // bounding box in where.
        if (++differing <= 3)
          examples << " (" << x << "," << y << ") shows "
                   << shown.getPixelColour(x, y).toDisplayString(true) << " for "
                   << painted.getPixelColour(x, y).toDisplayString(true) << ";";
        where = where.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : where.getUnion({x, y, 1, 1});
      }
  }
  if (differing == 0) return ::testing::AssertionSuccess();

  // When the environment variable names a folder, both images are written into it as the step's
  // name with -screen.png and -fresh.png, replacing any earlier files.
  if (const char* folder = std::getenv("ZANDIRO_REPAINT_SHOTS")) {
    const juce::File directory(folder);
    directory.createDirectory();
    const auto write = [&](const juce::Image& image, const std::string& suffix) {
      const juce::File file = directory.getChildFile(step + suffix + ".png");
      file.deleteFile();
      juce::FileOutputStream stream(file);
      if (stream.openedOk()) juce::PNGImageFormat().writeImageToStream(image, stream);
    };
    write(screenImage, "-screen");
    write(fresh, "-fresh");
  }
  return ::testing::AssertionFailure()
         << "after \"" << step << "\": " << differing
         << " pixels on screen differ from a fresh paint, within x " << where.getX() << ".."
         << where.getRight() - 1 << ", y " << where.getY() << ".." << where.getBottom() - 1 << ":"
         << examples;
}

::testing::AssertionResult ScreenWindow::screenMatchesThroughFrames(
    const std::string& step, int frames, const std::function<void()>& nextFrame) {
  // Checks the step, then advances one frame at a time. After the first failure, later frames are
  // still advanced and flushed but no longer compared, so the first failure is the one reported.
  auto result = screenMatchesFreshPaint(step);
  for (int frame = 1; frame <= frames; ++frame) {
    nextFrame();
    if (result)
      result = screenMatchesFreshPaint(step + ", frame " + std::to_string(frame));
    else
      flush();
  }
  return result;
}

// Runs on real time: each loop dispatches one pending message, or sleeps 1 ms when the queue is
// empty.
void ScreenWindow::runMessagesFor(double seconds) {
  const double end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000;
  while (juce::Time::getMillisecondCounterHiRes() < end)
    if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
}

// The global modifiers are set before the event, so handlers that read the current modifiers see
// the same keys as the event.
void ScreenWindow::sendMouse(juce::Point<int> position, juce::ModifierKeys mods) {
  mouseTime += kMouseStepMs;
  // As the platform does: the keys held are global, the event carries the buttons.
  juce::ModifierKeys::currentModifiers = mods;
  getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                              mods, juce::MouseInputSource::defaultPressure,
                              juce::MouseInputSource::defaultOrientation, mouseTime);
}

void ScreenWindow::moveMouse(juce::Point<int> position, juce::ModifierKeys mods) {
  sendMouse(position, mods.withoutMouseButtons());
}

// A press is the given keys plus the left button. Moves and releases carry no buttons, so clickAt
// is a left press and release at one point.
void ScreenWindow::pressMouse(juce::Point<int> position, juce::ModifierKeys mods) {
  sendMouse(position, mods.withFlags(juce::ModifierKeys::leftButtonModifier));
}

void ScreenWindow::releaseMouse(juce::Point<int> position, juce::ModifierKeys mods) {
  sendMouse(position, mods.withoutMouseButtons());
}

void ScreenWindow::clickAt(juce::Point<int> position, juce::ModifierKeys mods) {
  pressMouse(position, mods);
  releaseMouse(position, mods);
}

// The component's centre in the window's coordinates, the space the peer's mouse events use.
juce::Point<int> ScreenWindow::centreOf(juce::Component& component) const {
  return getLocalPoint(&component, component.getLocalBounds().getCentre());
}

}  // namespace zandiro::ui_test
