// Files the program writes and reads on disk: exports that never destroy
// what they replace, and imports that read only regular files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/file_replace.h"
#include "io/regular_file.h"

namespace zandiro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class FilesOnDisk : public ::testing::Test {
 protected:
  FilesOnDisk() {
    // mkdtemp replaces the XXXXXX in the buffer itself, so the pattern is passed as writable
    // string data.
    std::string pattern = (fs::temp_directory_path() / "zandiro-files-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~FilesOnDisk() override {
    // Removing the folder's entries needs write and search permission on it, so the owner's
    // permissions are added back first.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }

  static std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  size_t entries() const {
    // Counts the folder's direct entries; a temporary file left behind by a write would raise the
    // count.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path folder;
};

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(FilesOnDisk, AReplacedFileChangesWholeAndLeavesNoTemporaryFile) {
  const fs::path song = folder / "song.mid";
  // An empty string means success.
  ASSERT_EQ(writeFileReplacing(song, bytesOf("old")), "");
  ASSERT_EQ(writeFileReplacing(song, bytesOf("new and longer")), "");
  EXPECT_EQ(contentOf(song), "new and longer");
  // The second write replaced the first file whole and left only one entry.
  EXPECT_EQ(entries(), 1u);
}

// A file size limit makes write() fail part way, as a full disk does, for
// root as well.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ would otherwise end the process when a write passes the limit; ignored, the write
    // fails with "File too large" instead.
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft limit back.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the saved limit and the earlier signal handler, so later tests write without a limit.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved{};
  void (*previousHandler)(int);
};

TEST_F(FilesOnDisk, AFailedWriteKeepsTheOldFileAndRemovesItsTemporaryFile) {
  const fs::path song = folder / "song.mid";
  ASSERT_EQ(writeFileReplacing(song, bytesOf("valid")), "");
  {
    // 1024 bytes is far below the 64 KiB written, so the write fails part way through.
    FileSizeLimit limit(1024);
    EXPECT_EQ(writeFileReplacing(song, Bytes(64 * 1024, 0x42)), "File too large");
    fs::path written;
    // Writing a new file beside the others fails under the limit as well.
    EXPECT_NE(writeFileBeside(folder, "other.mid", Bytes(64 * 1024, 0x42), written), "");
  }
  EXPECT_EQ(contentOf(song), "valid");
  // After the limit is lifted, the old content is intact and only song.mid remains: no temporary
  // file and no partial other.mid.
  EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesOnDisk, ExportsOfOneNameGetNumbersInsteadOfReplacingEachOther) {
  const std::string name = "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355.mid";
  fs::path first, second, third;
  ASSERT_EQ(writeFileBeside(folder, name, bytesOf("one"), first), "");
  ASSERT_EQ(writeFileBeside(folder, name, bytesOf("two"), second), "");
  ASSERT_EQ(writeFileBeside(folder, name, bytesOf("three"), third), "");
  EXPECT_EQ(first.filename(), name);
  // A name already taken gets "-2", then "-3", placed before the extension.
  EXPECT_EQ(second.filename(), "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355-2.mid");
  EXPECT_EQ(third.filename(), "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355-3.mid");
  EXPECT_EQ(contentOf(first), "one");
  EXPECT_EQ(contentOf(third), "three");
  EXPECT_EQ(entries(), 3u);
}

TEST(NumberedFileName, NumbersGoBeforeTheExtension) {
  // Number 1 leaves the name unchanged, only the last extension is split off, and a name without
  // an extension gets the number at its end.
  EXPECT_EQ(numberedFileName("a.mid", 1), "a.mid");
  EXPECT_EQ(numberedFileName("a.b.wav", 2), "a.b-2.wav");
  EXPECT_EQ(numberedFileName("plain", 3), "plain-3");
}

TEST_F(FilesOnDisk, OnlyRegularFilesAreReadAndAFifoGivesItsMessageAtOnce) {
  const fs::path fifo = folder / "pipe.mid";
  // A FIFO with no writer would block a plain open until a writer comes.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path song = folder / "song.mid";
  ASSERT_EQ(writeFileReplacing(song, bytesOf("MThd")), "");

  struct Case {
    fs::path path;
    size_t maxBytes;
    std::string problem;
  };
  // A directory, a device and a FIFO are refused before anything is read; a missing file gives the
  // system's error text, and the byte limit includes its bound, so four bytes pass at 4 and fail
  // at 3.
  const std::vector<Case> cases{
      {fifo, 100, "not a regular file"},  // would block for ever if opened plainly
      {folder, 100, "not a regular file"},
      {"/dev/null", 100, "not a regular file"},
      {folder / "missing.mid", 100, "No such file or directory"},
      {song, 3, "too many bytes in the file: 4, at most 3"},
      {song, 4, ""},
  };
  for (const Case& test : cases)
    EXPECT_EQ(readRegularFile(test.path, test.maxBytes).problem, test.problem) << test.path;
  // A file at exactly the limit is read in full.
  EXPECT_EQ(readRegularFile(song, 4).bytes, bytesOf("MThd"));
}

}  // namespace
}  // namespace zandiro
