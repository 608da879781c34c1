/*
 * Shows documents in read-only text windows, one per label derived from the address. open finds an
 * existing window by documentWindowLabel and brings it forward, or asks the source for the text
 * and creates a Window holding a DocumentView. The map owns every window, and a window's close
 * button calls back into closed, which erases and so destroys it. themeChanged makes each window
 * and its view re-read the palette.
 */
#include "host/document_window.h"

#include "host/legal_documents.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// Plain ASCII ranges, independent of locale, so every byte of a multi-byte UTF-8 character counts
// as a separator.
bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The length is passed explicitly because a string_view need not end in a null character.
juce::String fromUtf8(std::string_view text) {
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// The document itself: selectable and copyable, never editable.
class DocumentView : public juce::TextEditor {
 public:
  static constexpr float kTextSize = 13.0f;
  static constexpr int kMargin = 20;

  explicit DocumentView(std::string_view text) {
    setMultiLine(true, true);
    setReadOnly(true);
    setCaretVisible(false);
    setScrollbarsShown(true);
    setBorder(juce::BorderSize<int>(kMargin));
    setFont(monoFont(kTextSize));
    // The palette is applied before the text is set. lookAndFeelChanged applies it again, and
    // applyColourToAllText also recolours text already shown.
    applyPalette();
    setText(fromUtf8(text), false);
  }

  void lookAndFeelChanged() override {
    juce::TextEditor::lookAndFeelChanged();
    applyPalette();
  }

 private:
  void applyPalette() {
    const auto& p = paletteOf(*this);
    setColour(backgroundColourId, p.bg);
    setColour(textColourId, p.fg);
    setColour(highlightColourId, p.hover);
    setColour(highlightedTextColourId, p.fg);
    // The window's frame is the document's border.
    setColour(outlineColourId, juce::Colours::transparentBlack);
    setColour(focusedOutlineColourId, juce::Colours::transparentBlack);
    applyColourToAllText(p.fg);
  }
};

}  // namespace

std::string documentWindowLabel(std::string_view address) {
  std::string label = "doc-";
  const size_t prefix = label.size();
  // A separator is written only when a letter or digit follows it and something already follows
  // "doc-". For example, "./a..b/" gives "doc-a-b": the leading "./" and trailing "/" leave
  // nothing, and ".." becomes one "-".
  bool separatorPending = false;
  for (const char c : address) {
    if (!isAsciiLetterOrDigit(c)) {
      separatorPending = true;
      continue;
    }
    // A run of other characters at either end leaves no "-" behind.
    if (separatorPending && label.size() > prefix) label += '-';
    separatorPending = false;
    label += c;
  }
  return label;
}

class DocumentWindows::Window : public juce::DocumentWindow {
 public:
  Window(DocumentWindows& owner, std::string label, std::string_view title, std::string_view text,
         bool onDesktop)
      : juce::DocumentWindow(fromUtf8(title), juce::Colours::black,
                             juce::DocumentWindow::allButtons, onDesktop),
        owner(owner),
        label(std::move(label)) {
    setBackgroundColour(paletteOf(*this).bg);
    setUsingNativeTitleBar(true);
    setResizable(true, false);
    // The window takes ownership of the view; the size is then set explicitly.
    setContentOwned(new DocumentView(text), false);
    setContentComponentSize(kWidth, kHeight);
    // Windows kept off the desktop are not centred.
    if (onDesktop) centreWithSize(getWidth(), getHeight());
    setVisible(true);
  }

  void closeButtonPressed() override {
    // Deletes this window: nothing of it may be touched after this line.
    owner.closed(label);
  }

  void bringForward() {
    // A minimised window is restored before being shown and raised.
    if (isMinimised()) setMinimised(false);
    setVisible(true);
    toFront(true);
  }

  void themeChanged() {
    setBackgroundColour(paletteOf(*this).bg);
    // This reaches DocumentView::lookAndFeelChanged, which reapplies the palette to the text.
    sendLookAndFeelChange();
  }

 private:
  DocumentWindows& owner;
  const std::string label;
};

DocumentWindows::DocumentWindows(bool onDesktop, DocumentSource source)
    : onDesktop(onDesktop),
      source(source ? std::move(source) : DocumentSource(legalDocumentText)) {}

DocumentWindows::~DocumentWindows() = default;

bool DocumentWindows::open(std::string_view address, std::string_view title) {
  auto label = documentWindowLabel(address);
  // The lookup is by label, so addresses that give the same label ("a/b" and "a-b") share one
  // window, and the later title is ignored.
  if (auto open = windows.find(label); open != windows.end()) {
    open->second->bringForward();
    return true;
  }
  // Text is fetched only for a new window; when the source has none, nothing is created.
  const auto text = source(address);
  if (!text) return false;
  auto window = std::make_unique<Window>(*this, label, title, *text, onDesktop);
  window->toFront(true);
  // The Window constructor took its own copy of the label, so moving it into the map afterwards
  // leaves the window's label intact.
  windows.emplace(std::move(label), std::move(window));
  return true;
}

juce::DocumentWindow* DocumentWindows::find(std::string_view label) const {
  const auto open = windows.find(label);
  return open != windows.end() ? open->second.get() : nullptr;
}

void DocumentWindows::themeChanged() {
  for (auto& [label, window] : windows) window->themeChanged();
}

// Erasing destroys the Window and its view; a label not in the map erases nothing.
void DocumentWindows::closed(std::string label) { windows.erase(label); }

}  // namespace zandiro
