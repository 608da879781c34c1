#include "state/file_key_value_store.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace zandiro {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::string_view kUnreadableSuffix = ".unreadable-";
// A save takes milliseconds; a program that holds the lock for longer than
// this is stuck, and the write is refused (the session writer tries again).
constexpr auto kLockPatience = std::chrono::seconds(2);

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string messageOf(int error) { return std::generic_category().message(error); }

std::vector<fs::path> temporaryFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTemporarySuffix);
  std::error_code error;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folderOf(file), error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().starts_with(prefix)) found.push_back(it->path());
  return found;
}

struct CompleteCopy {
  fs::path path;
  Json object;
};

// The temporary file that holds a whole store and was written last. A save
// flushes its temporary file before the first rename, so a complete one is
// exactly what that save meant to store.
std::optional<CompleteCopy> newestCompleteCopy(const std::vector<fs::path>& temporaries) {
  std::optional<CompleteCopy> newest;
  int64_t newestTime = 0;
  for (const fs::path& path : temporaries) {
    StoreFileRead read = readStoreFile(path, kMaxStoreFileBytes);
    if (read.kind != StoreFileRead::Kind::Readable) continue;
    if (newest && read.identity->modifiedNs < newestTime) continue;
    newestTime = read.identity->modifiedNs;
    newest = CompleteCopy{path, std::move(*read.object)};
  }
  return newest;
}

std::string utcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string dumpStore(const Json& values) {
  // Texts that are not UTF-8 are stored with replacement characters rather
  // than refused: the rest of the value is worth keeping.
  return values.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

fs::path defaultStoreFile() {
#ifdef __APPLE__
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / "Library" / "Application Support" / "Zandiro" / "store.json";
#else
  // The base directory specification ignores relative settings.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute())
    return fs::path(config) / "zandiro" / "store.json";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".config" / "zandiro" / "store.json";
#endif
}

FileKeyValueStore::FileKeyValueStore(fs::path file) : file(std::move(file)) {
  const std::scoped_lock guard(lock);
  std::error_code error;
  std::string failure;
  std::optional<FolderLock> folderLock;
  if (fs::is_directory(folderOf(this->file), error))
    folderLock = FolderLock::acquire(folderOf(this->file), kLockPatience, failure);
  // Without the lock another program may be saving: read, but change nothing.
  values = readFolder(folderLock.has_value());
}

Json FileKeyValueStore::readFolder(bool tidy) {
  std::vector<fs::path> leftovers = tidy ? temporaryFiles(file) : std::vector<fs::path>{};
  std::optional<Json> found;

  StoreFileRead main = readStoreFile(file, kMaxStoreFileBytes);
  if (main.kind == StoreFileRead::Kind::Readable) {
    found = std::move(main.object);
    seen = main.identity;
  } else {
    if (main.kind == StoreFileRead::Kind::Unreadable && tidy) setAsideUnreadable(file);
    if (std::optional<CompleteCopy> copy = newestCompleteCopy(leftovers)) {
      std::error_code error;
      fs::rename(copy->path, file, error);
      if (!error) {
        syncFolder(folderOf(file));
        std::erase(leftovers, copy->path);
      }
      found = std::move(copy->object);
    } else {
      const fs::path backup = withSuffix(file, kBackupSuffix);
      StoreFileRead previous = readStoreFile(backup, kMaxStoreFileBytes);
      if (previous.kind == StoreFileRead::Kind::Readable)
        found = std::move(previous.object);
      else if (previous.kind == StoreFileRead::Kind::Unreadable && tidy)
        setAsideUnreadable(backup);
    }
    // Unless it was tidied, a file still there is unread: the next save
    // must look at it again rather than trust what came from elsewhere.
    seen = tidy ? identityOf(file) : std::nullopt;
  }

  // Under the lock no save is under way, so every temporary file left is
  // one whose writer died before it finished.
  std::error_code ignored;
  for (const fs::path& path : leftovers) fs::remove(path, ignored);
  return found ? std::move(*found) : Json::object();
}

fs::path FileKeyValueStore::asideName() const {
  const fs::path base = withSuffix(file, std::string(kUnreadableSuffix) + utcTimestamp());
  fs::path target = base;
  std::error_code error;
  for (int n = 2; fs::exists(target, error); ++n)
    target = withSuffix(base, "-" + std::to_string(n));
  return target;
}

void FileKeyValueStore::setAsideUnreadable(const fs::path& unreadable) {
  const fs::path target = asideName();
  std::error_code error;
  fs::rename(unreadable, target, error);
  if (error)
    writeBlocked = "an unreadable " + unreadable.filename().string() +
                   " could not be moved aside (" + error.message() + ")";
  else
    movedAside.push_back(target);
}

WriteResult FileKeyValueStore::keepValueAside(const std::string& key, const Json& value) {
  Json kept = Json::object();
  kept[key] = value;
  const fs::path target = asideName();
  if (std::optional<std::string> failure = writeDurably(target, dumpStore(kept))) {
    std::error_code ignored;
    fs::remove(target, ignored);
    return {"a stored value that is not text could not be kept aside (" + *failure + ")"};
  }
  keptAsideKeys.insert(key);
  movedAside.push_back(target);
  return {};
}

std::optional<std::string> FileKeyValueStore::get(const std::string& key) const {
  const std::scoped_lock guard(lock);
  auto it = values.find(key);
  if (it == values.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::vector<fs::path> FileKeyValueStore::setAside() const {
  const std::scoped_lock guard(lock);
  return movedAside;
}

WriteResult FileKeyValueStore::set(const std::string& key, const std::string& value) {
  return change(key, value);
}

WriteResult FileKeyValueStore::remove(const std::string& key) { return change(key, std::nullopt); }

WriteResult FileKeyValueStore::change(const std::string& key,
                                      const std::optional<std::string>& text) {
  const std::scoped_lock guard(lock);
  if (writeBlocked) return {writeBlocked};
  const fs::path folder = folderOf(file);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return {error.message()};
  // Renaming a folder to the backup's name would hide it; refuse instead.
  if (fs::is_directory(file, error)) return {messageOf(EISDIR)};

  std::string failure;
  const std::optional<FolderLock> folderLock = FolderLock::acquire(folder, kLockPatience, failure);
  if (!folderLock) return {failure};

  // Another program may have saved since: start from what it left, so that
  // this write changes this key alone.
  Json next = identityOf(file) == seen ? values : readFolder(/*tidy=*/true);
  if (writeBlocked) return {writeBlocked};
  const auto found = next.find(key);
  const bool present = found != next.end();
  const bool unchanged =
      text ? present && found->is_string() && found->get_ref<const std::string&>() == *text
           : !present;
  if (unchanged) {
    values = std::move(next);
    return {};
  }
  // Something that is not text under the key: a later version's value or a
  // hand edit. It is copied aside once before it is replaced.
  if (present && !found->is_string() && !keptAsideKeys.contains(key)) {
    if (WriteResult kept = keepValueAside(key, *found); !kept.ok()) return kept;
  }
  if (text)
    next[key] = *text;
  else
    next.erase(key);
  return save(std::move(next));
}

WriteResult FileKeyValueStore::save(Json next) {
  std::error_code error;
  const fs::path temporary =
      withSuffix(file, std::string(kTemporarySuffix) + std::to_string(::getpid()));
  if (std::optional<std::string> failure = writeDurably(temporary, dumpStore(next))) {
    fs::remove(temporary, error);
    return {std::move(failure)};
  }

  const fs::path backup = withSuffix(file, kBackupSuffix);
  const bool hadFile = fs::is_regular_file(file, error);
  if (hadFile) {
    fs::rename(file, backup, error);
    if (error) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return {error.message()};
    }
  }
  fs::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    if (hadFile) fs::rename(backup, file, ignored);
    fs::remove(temporary, ignored);
    return {error.message()};
  }
  syncFolder(folderOf(file));
  values = std::move(next);
  seen = identityOf(file);
  return {};
}

}  // namespace zandiro
