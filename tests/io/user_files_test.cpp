/*
 * Tests replaceFileAtomically and readUserFile in a scratch folder named after the process id,
 * which the fixture empties before each test and removes after it. replaceFileAtomically returns
 * no value on success and a message on failure; readUserFile returns a result with ok(), bytes and
 * failure.
 */
#include "io/user_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace zandiro {
namespace {

class UserFilesTest : public ::testing::Test {
 protected:
  UserFilesTest() {
    folder = std::filesystem::temp_directory_path() /
             ("zandiro-user-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~UserFilesTest() override { std::filesystem::remove_all(folder); }

  // Reads the whole file in binary mode into a string.
  static std::string textOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  static std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

  std::filesystem::path folder;
};

// Writing twice leaves the second bytes, a single entry in the folder with no temporary file
// beside it, and permission bits 0644.
TEST_F(UserFilesTest, AReplacedFileHoldsTheNewBytesAndNoTemporaryFileStays) {
  const auto path = folder / "song.mid";
  ASSERT_FALSE(replaceFileAtomically(path, bytes("first")).has_value());
  ASSERT_FALSE(replaceFileAtomically(path, bytes("second")).has_value());
  EXPECT_EQ(textOf(path), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A directory in the target's place makes the write fail with a non-empty message, and the
// directory and its file survive with nothing added. A missing parent folder and a path under
// /proc fail as well.
TEST_F(UserFilesTest, ARefusedWriteNamesTheReasonAndLeavesWhatWasThere) {
  const auto inTheWay = folder / "song.mid";
  std::filesystem::create_directory(inTheWay);
  std::ofstream(inTheWay / "keep.txt") << "kept";
  const auto failure = replaceFileAtomically(inTheWay, bytes("new"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(textOf(inTheWay / "keep.txt"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  EXPECT_TRUE(replaceFileAtomically(folder / "missing" / "a.mid", bytes("x")).has_value());
  EXPECT_TRUE(replaceFileAtomically("/proc/zandiro-test.mid", bytes("x")).has_value());
}

// The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4. Directories, missing
// paths and FIFOs are refused, while an empty regular file reads as ok with no bytes.
TEST_F(UserFilesTest, ReadingTakesOnlyRegularFilesWithinTheLimit) {
  std::ofstream(folder / "small") << "12345";
  const auto small = readUserFile(folder / "small", 5);
  ASSERT_TRUE(small.ok()) << small.failure;
  EXPECT_EQ(small.bytes, bytes("12345"));
  EXPECT_FALSE(readUserFile(folder / "small", 4).ok());
  EXPECT_FALSE(readUserFile(folder, 100).ok());
  EXPECT_FALSE(readUserFile(folder / "missing", 100).ok());
  // A FIFO with no writer must not stall the read.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(readUserFile(folder / "pipe", 100).ok());
  std::ofstream(folder / "empty");
  const auto empty = readUserFile(folder / "empty", 100);
  EXPECT_TRUE(empty.ok());
  EXPECT_TRUE(empty.bytes.empty());
}

}  // namespace
}  // namespace zandiro
