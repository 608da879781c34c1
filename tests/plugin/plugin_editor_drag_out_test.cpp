// The plugin editor's drag of MIDI into the host: the files live in a folder
// of the editor's own, which outlasts a state the host hands in and goes
// with the editor.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "plugin/zandiro_editor.h"
#include "plugin/zandiro_processor.h"
#include "state/file_exchange.h"

namespace zandiro {
namespace {

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::unique_ptr<ZandiroEditor> editorOf(ZandiroProcessor& processor) {
  return std::unique_ptr<ZandiroEditor>(dynamic_cast<ZandiroEditor*>(processor.createEditor()));
}

std::optional<std::filesystem::path> draggedFile(ZandiroEditor& editor) {
  return editor.interface()->fileBar().controller().midiFileForDragging();
}

TEST(PluginEditorDragOut, EachEditorKeepsItsDraggedFilesUntilItGoes) {
  ZandiroProcessor first, second;
  auto firstEditor = editorOf(first);
  auto secondEditor = editorOf(second);
  ASSERT_NE(firstEditor, nullptr);
  ASSERT_NE(secondEditor, nullptr);
  ASSERT_TRUE(firstEditor->interface()->fileBar().controller().canDragMidiOut());

  const auto file = draggedFile(*firstEditor);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->extension(), ".mid");
  EXPECT_EQ(bytesOf(*file), exportMidiFile(first.workbench().store().state(), std::tm{}).bytes);
  const auto other = draggedFile(*secondEditor);
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(file->parent_path(), other->parent_path());

  // A state from the host replaces the interface, not the files dragged out.
  const std::string garbage = "not a state";
  first.setStateInformation(garbage.data(), static_cast<int>(garbage.size()));
  EXPECT_TRUE(std::filesystem::exists(*file));
  const auto again = draggedFile(*firstEditor);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->parent_path(), file->parent_path());

  firstEditor.reset();
  EXPECT_FALSE(std::filesystem::exists(file->parent_path()));
  EXPECT_TRUE(std::filesystem::exists(*other));
}

}  // namespace
}  // namespace zandiro
