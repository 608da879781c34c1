/*
 * Puts the processor's workbench interface in the plugin window and keeps it filling the editor.
 * The editor registers with its processor so that a workbench rebuilt from a host state can take
 * the interface away and put it back over the new workbench. The stored theme is applied to the
 * editor and also to whichever top-level component the host places it in. That top-level component
 * gets its look-and-feel back before the editor goes.
 */
#include "plugin/zandiro_editor.h"

#include "host/platform_services.h"
#include "plugin/zandiro_processor.h"
#include "ui/kit/theme.h"

namespace zandiro {

ZandiroEditor::ZandiroEditor(ZandiroProcessor& processor)
    : juce::AudioProcessorEditor(processor), owner(processor) {
  lookAndFeel.setTheme(loadStoredTheme(processor.workbench().storage()));
  setLookAndFeel(&lookAndFeel);
  setResizable(true, true);
  // Only the lower limits matter here; the upper ones are large enough never to constrain the
  // host.
  setResizeLimits(kMinWidth, kMinHeight, 1 << 14, 1 << 14);
  showInterface(processor.workbench());
  // The processor learns of the editor only once the first interface stands, so a later workbench
  // build can drop and re-show it.
  owner.setEditor(this);
  // Sizing comes last: the resize lays out the content that already exists.
  setSize(kWidth, kHeight);
}

ZandiroEditor::~ZandiroEditor() {
  // Unregistering first means no later workbench build calls into an editor that is going away.
  owner.setEditor(nullptr);
  content.reset();
  // The look-and-feel is a member and dies with the editor, so the host's top-level component must
  // drop it first; the SafePointer is null if that component is already gone.
  if (themedTop != nullptr) themedTop->setLookAndFeel(nullptr);
  setLookAndFeel(nullptr);
}

void ZandiroEditor::dropInterface() { content.reset(); }

void ZandiroEditor::showInterface(Workbench& workbench) {
  HelpLinks links{
      .openDocument = [this](std::string_view address,
                             std::string_view title) { return documents.open(address, title); },
      .openExternal = [](std::string_view address) { return openExternalUrl(address); },
      .contactAddress = {},
      .websiteAddress = {},
      .communityAddress = {},
  };
  content = std::make_unique<WorkbenchInterface>(workbench, nullptr, std::move(links),
                                                 platformMidiDragOut(dragOutFolder));
  addAndMakeVisible(*content);
  content->setBounds(getLocalBounds());
}

void ZandiroEditor::resized() {
  if (content) content->setBounds(getLocalBounds());
}

void ZandiroEditor::paint(juce::Graphics& g) { g.fillAll(kWindowStartColour); }

void ZandiroEditor::parentHierarchyChanged() {
  juce::AudioProcessorEditor::parentHierarchyChanged();
  // Popovers and tooltips go onto the top-level component: it wears the theme too.
  juce::Component* top = getTopLevelComponent();
  // Nothing to do while the editor is its own top (no host window yet) or when this top already
  // wears the theme.
  if (top == this || top == themedTop.getComponent()) return;
  if (themedTop != nullptr) themedTop->setLookAndFeel(nullptr);
  themedTop = top;
  top->setLookAndFeel(&lookAndFeel);
}

}  // namespace zandiro
