// A process killed while it writes the session, at any moment, must leave a
// store that opens and holds a whole session: the last one written, or the
// one it was writing when it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/voicing.h"
#include "scratch_folder.h"
#include "state/file_key_value_store.h"
#include "state/session.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

constexpr int kKills = 200;

// Write n holds n in its volume and a number of chords that changes with it,
// so a torn or mixed-up file cannot pass for a whole one.
std::string numberedSession(long n) {
  Progression chords;
  for (long k = 0; k <= n % 8; ++k)
    chords.push_back(chordOf("c" + std::to_string(k), static_cast<int>(k % 12), "Major"));
  WorkbenchState state;
  state.locked = std::vector<bool>(chords.size(), false);
  state.progression = std::move(chords);
  state.volume = static_cast<double>(n);
  return sessionText(state, {});
}

// Writes numbered sessions, each after the last one that returned, until killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file,
                                   std::atomic<long>& completed) {
  FileKeyValueStore storage(file);
  for (long n = completed.load() + 1;; ++n) {
    if (!storage.set(std::string(kSessionKey), numberedSession(n)).ok()) _exit(2);
    completed.store(n);
  }
}

// Memory-backed when the system has such a folder: flushing to a real disk
// takes longer than the kill intervals, and a kill, unlike a power cut, loses
// nothing that was written but not flushed. So a write is a few dozen
// microseconds, and the kills land anywhere in a long run of writes.
std::filesystem::path fastFolder() {
  const std::filesystem::path memory = "/dev/shm";
  return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

TEST(SessionCrashTest, AWriterKilledAtRandomMomentsLeavesTheLastOrThePreviousSession) {
  ScratchFolder folder(fastFolder());
  const std::filesystem::path file = folder.path / "store.json";
  void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto& completed = *new (shared) std::atomic<long>(0);
  ASSERT_TRUE(FileKeyValueStore(file).set(std::string(kSessionKey), numberedSession(0)).ok());

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  int killedMidWrite = 0;
  int killedBetweenRenames = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeUntilKilled(file, completed);

    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write was refused";

    if (!std::filesystem::exists(file)) ++killedBetweenRenames;
    FileKeyValueStore storage(file);
    const std::optional<std::string> text = storage.get(std::string(kSessionKey));
    ASSERT_TRUE(text);
    const long last = completed.load();
    const long stored = Json::parse(*text)["volume"].get<long>();
    ASSERT_TRUE(stored == last || stored == last + 1)
        << "stored write " << stored << ", last finished write " << last;
    ASSERT_EQ(*text, numberedSession(stored));
    if (stored == last + 1) {
      ++killedMidWrite;
      completed.store(stored);  // the next writer goes on after it
    }

    Store store(fakeServices());
    ASSERT_EQ(restoreSession(store, storage, {}), RestoreOutcome::Restored);
    ASSERT_TRUE(storage.setAside().empty()) << "no file was ever torn";
  }
  std::printf(
      "%ld sessions written; %d kills between the two renames, %d after them but before "
      "the write returned\n",
      completed.load(), killedBetweenRenames, killedMidWrite);
  EXPECT_GT(completed.load(), kKills / 10) << "the kills came too early to test anything";
  munmap(shared, sizeof(std::atomic<long>));
}

}  // namespace
}  // namespace zandiro
