/*
 * Tests that pin down how the memory and file key-value stores behave. A refused write leaves the
 * memory store unchanged. The file store keeps a JSON object of text values, writes through a
 * temporary file and two renames, and leaves the previous file behind as a .bak backup. Opening a
 * file store recovers from what an interrupted save or a damaged file leaves: leftover temporary
 * files, a missing file with only a backup, or unreadable bytes moved to a .unreadable- name and
 * listed by setAside(). Each fixture gives its test a fresh scratch folder, and
 * DefaultStoreFileTest restores the environment variables that defaultStoreFile() reads.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hostile_json.h"
#include "scratch_folder.h"
#include "state/file_key_value_store.h"
#include "state/memory_key_value_store.h"

namespace zandiro {
namespace {

namespace fs = std::filesystem;
using store_test::deeplyNestedStoreFile;
using store_test::readFile;
using store_test::ScratchFolder;
using store_test::writeFile;

// Once refuseWrites is called, both set and remove report the given text as their failure, and the
// value stored earlier stays readable.
TEST(MemoryKeyValueStoreTest, ARefusedWriteChangesNothing) {
  MemoryKeyValueStore store;
  ASSERT_TRUE(store.set("a", "1").ok());
  store.refuseWrites("No space left on device");
  EXPECT_EQ(store.set("a", "2").failure, "No space left on device");
  EXPECT_EQ(store.remove("a").failure, "No space left on device");
  EXPECT_EQ(store.get("a"), "1");
}

// Each test gets its own scratch folder; backup is the store's path with .bak appended.
class FileKeyValueStoreTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  fs::path file = folder.path / "store.json";
  fs::path backup = folder.path / "store.json.bak";

  // Matches the .unreadable- infix anywhere in a name, so leftovers of both store.json and
  // store.json.bak are counted.
  std::vector<std::string> unreadableFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : folder.fileNames())
      if (name.find(".unreadable-") != std::string::npos) names.push_back(name);
    return names;
  }
};

TEST_F(FileKeyValueStoreTest, TextsSurviveReopeningAndEachWriteKeepsThePreviousFile) {
  {
    FileKeyValueStore store(file);
    EXPECT_FALSE(store.get("brevika-state-v2"));
    ASSERT_TRUE(store.set("brevika-state-v2", "first").ok());
    ASSERT_TRUE(store.set("brevika-theme-v2", "dark").ok());
    ASSERT_TRUE(store.set("brevika-state-v2", "second").ok());
  }
  EXPECT_EQ(readFile(file), R"({"brevika-state-v2":"second","brevika-theme-v2":"dark"})");
  // The backup holds the file as it stood before the latest write, so after the third set it still
  // has "first".
  EXPECT_EQ(readFile(backup), R"({"brevika-state-v2":"first","brevika-theme-v2":"dark"})");
  EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"store.json", "store.json.bak"}))
      << "no temporary file stays behind";

  FileKeyValueStore reopened(file);
  EXPECT_EQ(reopened.get("brevika-state-v2"), "second");
  ASSERT_TRUE(reopened.remove("brevika-state-v2").ok());
  // A fresh store opened after remove no longer sees the key, so remove reaches the disk and not
  // only memory.
  EXPECT_FALSE(FileKeyValueStore(file).get("brevika-state-v2"));
  EXPECT_EQ(FileKeyValueStore(file).get("brevika-theme-v2"), "dark");
}

TEST_F(FileKeyValueStoreTest, MembersThatAreNotTextsAreKeptAsFound) {
  writeFile(file, R"({"later":{"v":[1,2]},"brevika-theme-v2":"light"})");
  FileKeyValueStore store(file);
  // get returns nothing for a member whose value is an object, yet set keeps that member byte for
  // byte and in its place in the rewritten file.
  EXPECT_FALSE(store.get("later"));
  ASSERT_TRUE(store.set("brevika-theme-v2", "dark").ok());
  EXPECT_EQ(readFile(file), R"({"later":{"v":[1,2]},"brevika-theme-v2":"dark"})");
}

TEST_F(FileKeyValueStoreTest, CreatesItsFolderOnTheFirstWrite) {
  const fs::path nested = folder.path / "config" / "zandiro" / "store.json";
  // The parent folders do not exist yet; the first set creates them.
  FileKeyValueStore store(nested);
  ASSERT_TRUE(store.set("k", "v").ok());
  EXPECT_EQ(FileKeyValueStore(nested).get("k"), "v");
}

// A crash between the two renames of a write leaves only the backup.
TEST_F(FileKeyValueStoreTest, AMissingFileIsReadFromItsBackup) {
  writeFile(backup, R"({"k":"from backup"})");
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("k"), "from backup");
  ASSERT_TRUE(store.set("other", "x").ok());
  // The write creates store.json but leaves the backup as it was, so the backup still holds the
  // recovered content.
  EXPECT_EQ(readFile(backup), R"({"k":"from backup"})") << "the backup stays the last good file";
  EXPECT_EQ(FileKeyValueStore(file).get("k"), "from backup");
}

TEST_F(FileKeyValueStoreTest, LeftoverTemporaryFilesAreRemovedAtStart) {
  writeFile(file, R"({"k":"v"})");
  // A torn temporary file next to an intact store.json is deleted at open, while a file that is
  // not one of the store's temporaries, such as notes.txt, is left alone.
  writeFile(folder.path / "store.json.tmp-4242", R"({"k":"half wr)");
  writeFile(folder.path / "notes.txt", "mine");
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("k"), "v");
  EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"notes.txt", "store.json"}));
}

// A save killed between its two renames leaves no file, the previous one as
// the backup and the new text, complete and flushed, in its temporary file.
TEST_F(FileKeyValueStoreTest, AKillBetweenTheTwoRenamesKeepsTheNewerCompleteCopy) {
  // With no store.json, a complete temporary file wins over the older backup and is renamed into
  // place at open, finishing the interrupted save.
  writeFile(backup, R"({"k":"older"})");
  writeFile(folder.path / "store.json.tmp-4242", R"({"k":"newer"})");
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("k"), "newer");
  EXPECT_EQ(readFile(file), R"({"k":"newer"})") << "put in place, as the save meant to";
  EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"store.json", "store.json.bak"}));
  EXPECT_TRUE(store.setAside().empty());
}

TEST_F(FileKeyValueStoreTest, ATornTemporaryFileIsRemovedAndTheBackupUsed) {
  writeFile(backup, R"({"k":"older"})");
  // This temporary file does not parse, so it is deleted rather than promoted or set aside, and
  // the backup supplies the value without becoming store.json.
  writeFile(folder.path / "store.json.tmp-4242", R"({"k":"new)");
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("k"), "older");
  EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"store.json.bak"});
  EXPECT_TRUE(store.setAside().empty()) << "a write that never finished is no user's file";
}

// Each program that shares the file changes only the keys it writes.
TEST_F(FileKeyValueStoreTest, TwoProgramsSharingTheFileKeepEachOthersKeys) {
  FileKeyValueStore window(file);
  // Both stores load the file before either writes. Each set rewrites only its own key over what
  // is on disk at that moment, so the other store's earlier write survives.
  FileKeyValueStore other(file);  // opened before either wrote
  ASSERT_TRUE(window.set("brevika-theme-v2", "dark").ok());
  ASSERT_TRUE(other.set("brevika-state-v2", "other's session").ok());
  ASSERT_TRUE(window.set("brevika-state-v2", "window's session").ok());
  // Removing an absent key still succeeds and still leaves the other store's keys intact.
  ASSERT_TRUE(other.remove("gone").ok());

  FileKeyValueStore reopened(file);
  EXPECT_EQ(reopened.get("brevika-theme-v2"), "dark");
  EXPECT_EQ(reopened.get("brevika-state-v2"), "window's session") << "the last write wins";
  EXPECT_EQ(other.get("brevika-theme-v2"), "dark") << "seen at its next write";
}

// Setting a key whose value is not text first copies that member alone into one .unreadable- file.
// The second set finds a text value and makes no second copy, and the other members stay in the
// store.
TEST_F(FileKeyValueStoreTest, AValueThatIsNotTextIsKeptAsideOnceBeforeItIsReplaced) {
  const std::string session = R"({"progression":[{"root":0,"type":"Major"}]})";
  writeFile(file, R"({"brevika-state-v2":)" + session + R"(,"brevika-theme-v2":"dark"})");
  FileKeyValueStore store(file);
  EXPECT_FALSE(store.get("brevika-state-v2"));
  ASSERT_TRUE(store.set("brevika-state-v2", "first").ok());
  ASSERT_TRUE(store.set("brevika-state-v2", "second").ok());

  const std::vector<std::string> aside = unreadableFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(folder.path / aside[0]), R"({"brevika-state-v2":)" + session + "}");
  EXPECT_EQ(store.setAside().size(), 1u);
  EXPECT_EQ(FileKeyValueStore(file).get("brevika-theme-v2"), "dark");
}

// Refused before anything recursive (a copy at every write, a dump) walks it.
TEST_F(FileKeyValueStoreTest, AStoreTooDeepOrTooLongIsMovedAsideUnreadAndWritesGoOn) {
  // Both files must be rejected before any recursive parse: one is nested far deeper than
  // recursion can safely walk, and one is a few bytes over kMaxStoreFileBytes because its value
  // alone fills the limit.
  const struct {
    const char* name;
    std::string bytes;
  } hostile[]{
      {"140 KB nested 70,000 levels deep", deeplyNestedStoreFile()},
      {"longer than a store may be",
       R"({"brevika-theme-v2":")" + std::string(kMaxStoreFileBytes, 'x') + R"("})"},
  };
  for (const auto& [name, bytes] : hostile) {
    SCOPED_TRACE(name);
    // Each case gets a subfolder named after it, so the set-aside files of one case are never
    // counted in the other.
    const fs::path own = folder.path / name / "store.json";
    fs::create_directories(own.parent_path());
    writeFile(own, bytes);

    FileKeyValueStore store(own);
    EXPECT_FALSE(store.get("brevika-theme-v2"));
    ASSERT_EQ(store.setAside().size(), 1u);
    // Comparing with == inside EXPECT_TRUE means a failure does not print these large byte
    // strings.
    EXPECT_TRUE(readFile(store.setAside()[0]) == bytes) << "kept as it was";
    ASSERT_TRUE(store.set("brevika-state-v2", "{}").ok());
    EXPECT_EQ(FileKeyValueStore(own).get("brevika-state-v2"), "{}");
  }
}

// One program saves over and over while another opens the store again and
// again: no save is refused, no good file is taken for a broken one.
TEST_F(FileKeyValueStoreTest, OpeningWhileAnotherProgramSavesDisturbsNeither) {
  // /dev/shm is a memory-backed folder on Linux, so the saves run fast and many opens overlap
  // them; otherwise the system temporary folder is used.
  ScratchFolder fast(std::filesystem::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path());
  const fs::path shared = fast.path / "store.json";
  ASSERT_TRUE(FileKeyValueStore(shared).set("k", "0").ok());
  constexpr int kSaves = 400;

  // The child makes kSaves saves and exits with 1 at the first refused one. _exit skips the exit
  // handlers of the forked copy of the test process.
  const pid_t saver = fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    FileKeyValueStore store(shared);
    for (int n = 1; n <= kSaves; ++n)
      if (!store.set("k", std::to_string(n)).ok()) _exit(1);
    _exit(0);
  }

  int opens = 0;
  int status = 0;
  // The parent keeps opening the store until the child exits. Whichever point of a save an open
  // lands on, it must find a whole file and move nothing aside.
  while (waitpid(saver, &status, WNOHANG) == 0) {
    FileKeyValueStore store(shared);
    ++opens;
    ASSERT_TRUE(store.get("k")) << "open " << opens << " found no whole store";
    ASSERT_TRUE(store.setAside().empty()) << "open " << opens << " moved a good file aside";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a save was refused";
  EXPECT_EQ(FileKeyValueStore(shared).get("k"), std::to_string(kSaves));
  // Only the file and its backup remain: no temporary file and no set-aside file.
  EXPECT_EQ(fast.fileNames(), (std::vector<std::string>{"store.json", "store.json.bak"}));
  EXPECT_GT(opens, 0);
}

struct UnreadableCase {
  const char* name;
  std::string bytes;
};

// Runs the tests below once per UnreadableCase, with GetParam() giving the bytes written as
// store.json.
class UnreadableStoreFileTest : public FileKeyValueStoreTest,
                                public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreFileTest, IsMovedAsideWithItsBytesAndTheBackupIsUsed) {
  const std::string& bytes = GetParam().bytes;
  writeFile(file, bytes);
  writeFile(backup, R"({"brevika-theme-v2":"dark"})");

  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("brevika-theme-v2"), "dark");
  const std::vector<std::string> aside = unreadableFiles();
  ASSERT_EQ(aside.size(), 1u);
  // Only the prefix, the store's name followed by .unreadable-, is checked; the rest of the name
  // is not.
  EXPECT_TRUE(aside[0].starts_with("store.json.unreadable-")) << aside[0];
  EXPECT_EQ(readFile(folder.path / aside[0]), bytes);
  ASSERT_EQ(store.setAside().size(), 1u);
  EXPECT_EQ(store.setAside()[0], folder.path / aside[0]);

  ASSERT_TRUE(store.set("brevika-state-v2", "{}").ok());
  EXPECT_EQ(readFile(folder.path / aside[0]), bytes) << "later writes never touch it";
}

TEST_P(UnreadableStoreFileTest, WithoutABackupTheStoreStartsEmpty) {
  writeFile(file, GetParam().bytes);
  FileKeyValueStore store(file);
  EXPECT_FALSE(store.get("brevika-state-v2"));
  EXPECT_EQ(unreadableFiles().size(), 1u);
  // After its bytes are moved aside, no store.json remains until a write creates one.
  EXPECT_FALSE(fs::exists(file));
}

// The last argument names each instance after its case, for example
// Bytes/UnreadableStoreFileTest.WithoutABackupTheStoreStartsEmpty/Empty.
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnreadableStoreFileTest,
    ::testing::Values(UnreadableCase{"Empty", ""},
                      UnreadableCase{"Truncated", R"({"brevika-state-v2":"{\"progre)"},
                      UnreadableCase{"ZeroFilled", std::string(4096, '\0')},
                      UnreadableCase{"NotUtf8", "{\"brevika-state-v2\":\"\xff\xfe\xc3\"}"},
                      UnreadableCase{"NotAnObject", R"(["brevika-state-v2"])"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither store.json nor its backup parses, so both are set aside and the store starts empty; the
// later write does not add a third.
TEST_F(FileKeyValueStoreTest, AnUnreadableBackupIsMovedAsideToo) {
  writeFile(file, "{");
  writeFile(backup, "}");
  FileKeyValueStore store(file);
  EXPECT_FALSE(store.get("k"));
  EXPECT_EQ(unreadableFiles().size(), 2u);
  ASSERT_TRUE(store.set("k", "v").ok());
  EXPECT_EQ(unreadableFiles().size(), 2u);
}

TEST_F(FileKeyValueStoreTest, AFolderInPlaceOfTheFileRefusesWritesAndStaysAsItIs) {
  fs::create_directories(file / "inside");
  FileKeyValueStore store(file);
  const WriteResult result = store.set("k", "v");
  ASSERT_FALSE(result.ok());
  // The failure carries the system's message for the error, and the directory, its content and the
  // absence of a backup are all left as they were.
  EXPECT_EQ(*result.failure, "Is a directory");
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_FALSE(store.get("k"));
}

TEST_F(FileKeyValueStoreTest, AFileInPlaceOfTheFolderRefusesWrites) {
  writeFile(folder.path / "zandiro", "not a folder");
  FileKeyValueStore store(folder.path / "zandiro" / "store.json");
  const WriteResult result = store.set("k", "v");
  ASSERT_FALSE(result.ok());
  // The message depends on the system, so the test only requires a non-empty failure.
  EXPECT_FALSE(result.failure->empty());
  EXPECT_EQ(readFile(folder.path / "zandiro"), "not a folder");
}

// The file size limit refuses bytes past it the way a full disk does, part
// way through the write.
TEST_F(FileKeyValueStoreTest, AFullDiskLeavesTheLastGoodFileAndValue) {
  FileKeyValueStore store(file);
  ASSERT_TRUE(store.set("k", "small").ok());
  const std::string good = readFile(file);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // The limit lets the file grow by only 100 bytes, far less than the 10,000-byte value, so the
  // temporary file's write fails part way.
  limited.rlim_cur = good.size() + 100;
  // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of killing
  // the test process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const WriteResult result = store.set("k", std::string(10'000, 'x'));
  // Both the limit and the handler are restored before any ASSERT, because a failing ASSERT
  // returns at once and would leave them in place.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, "File too large");
  EXPECT_EQ(readFile(file), good);
  EXPECT_EQ(store.get("k"), "small");
  // The failed write removed its temporary file and did not rename the good store.json to a
  // backup.
  EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"store.json"})
      << "neither a temporary file nor a backup of the good file";
  EXPECT_EQ(FileKeyValueStore(file).get("k"), "small");
}

TEST_F(FileKeyValueStoreTest, AReadOnlyFolderRefusesWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  FileKeyValueStore store(file);
  ASSERT_TRUE(store.set("k", "v").ok());
  const std::string good = readFile(file);
  // Read and search but no write on the folder: store.json stays readable, but no file can be
  // created or renamed in the folder.
  fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);
  const WriteResult result = store.set("k", "w");
  // Write permission comes back before the ASSERT, so a failure does not leave a folder that
  // cannot be cleaned up.
  fs::permissions(folder.path, fs::perms::owner_all);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, "Permission denied");
  EXPECT_EQ(readFile(file), good);
}

// Saves the two variables before each test and afterwards puts them back, or unsets any that were
// unset, so the setenv calls here do not leak into later tests.
class DefaultStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saveVariable("XDG_CONFIG_HOME", savedConfig);
    saveVariable("HOME", savedHome);
  }
  void TearDown() override {
    restoreVariable("XDG_CONFIG_HOME", savedConfig);
    restoreVariable("HOME", savedHome);
  }

 private:
  static void saveVariable(const char* name, std::optional<std::string>& saved) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  static void restoreVariable(const char* name, const std::optional<std::string>& saved) {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> savedConfig;
  std::optional<std::string> savedHome;
};

TEST_F(DefaultStoreFileTest, FollowsTheConfigurationFolderOfTheUser) {
#ifdef __APPLE__
  GTEST_SKIP() << "macOS keeps it in Application Support";
#endif
  setenv("HOME", "/home/ada", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(defaultStoreFile(), fs::path("/cfg/zandiro/store.json"));
  // A relative XDG_CONFIG_HOME is ignored like an unset one, falling back to HOME/.config.
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  EXPECT_EQ(defaultStoreFile(), fs::path("/home/ada/.config/zandiro/store.json"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(defaultStoreFile(), fs::path("/home/ada/.config/zandiro/store.json"));
}

}  // namespace
}  // namespace zandiro
