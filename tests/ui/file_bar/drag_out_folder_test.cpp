/*
 * Checks that each DragOutFolder creates its own owner-only folder on the first write, keeps every
 * written name inside it, and deletes the folder with its files when destroyed.
 */
#include "ui/file_bar/drag_out_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace zandiro {
namespace {

// Reads the whole file into bytes; a missing file gives an empty vector.
std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(DragOutFolder, EachOwnerWritesInAPrivateFolderOfItsOwnRemovedWithIt) {
  const std::vector<uint8_t> bytes{'M', 'T', 'h', 'd'};
  std::filesystem::path first, second, folder;
  {
    DragOutFolder one, two;
    EXPECT_TRUE(one.path().empty());  // nothing made before a drag
    // write returns an empty string on success and sets its last argument to the file's full path.
    ASSERT_EQ(one.write("progression.mid", bytes, first), "");
    ASSERT_EQ(two.write("progression.mid", bytes, second), "");
    EXPECT_NE(one.path(), two.path());
    EXPECT_EQ(first, one.path() / "progression.mid");
    EXPECT_EQ(bytesOf(first), bytes);
    // owner_all alone means read, write and search for the owner and nothing for group or others.
    EXPECT_EQ(std::filesystem::status(one.path()).permissions(), std::filesystem::perms::owner_all);

    // A name never reaches outside the folder.
    std::filesystem::path escaped;
    ASSERT_EQ(one.write("../outside.mid", bytes, escaped), "");
    // The directory parts of the name are dropped, leaving only outside.mid.
    EXPECT_EQ(escaped, one.path() / "outside.mid");
    folder = one.path();
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
}  // namespace zandiro
