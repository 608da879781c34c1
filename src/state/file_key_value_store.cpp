#include "state/file_key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

namespace zandiro {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::string_view kUnreadableSuffix = ".unreadable-";

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

std::string messageOf(int error) { return std::generic_category().message(error); }

// The store's content as read from one file: absent, unreadable, or an object.
struct StoreFile {
  bool present = false;
  std::optional<Json> object;
};

StoreFile unreadableFile() { return {.present = true, .object = std::nullopt}; }

StoreFile readStoreFile(const fs::path& path) {
  std::error_code error;
  // Anything but a regular file (a folder, say) is not ours to read or move.
  if (!fs::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadableFile();
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return unreadableFile();
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return unreadableFile();
  return {.present = true, .object = std::move(parsed)};
}

void removeStaleTemporaryFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTemporarySuffix);
  std::error_code error;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().starts_with(prefix)) stale.push_back(it->path());
  for (const fs::path& path : stale) fs::remove(path, error);
}

std::string utcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Writes the whole text and flushes it to the disk; the failure's reason when
// the system refuses any step.
std::optional<std::string> writeDurably(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return messageOf(errno);
  const char* next = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      return messageOf(error);
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return messageOf(error);
  }
  if (::close(fd) != 0) return messageOf(errno);
  return std::nullopt;
}

// Makes the renames in the folder durable too; a failure here loses nothing
// that a crash would not, so it is not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  removeStaleTemporaryFiles(this->file);
  const fs::path backup = withSuffix(this->file, kBackupSuffix);

  StoreFile main = readStoreFile(this->file);
  if (main.object) {
    values = std::move(*main.object);
    return;
  }
  if (main.present) setAsideUnreadable(this->file);

  StoreFile previous = readStoreFile(backup);
  if (previous.object)
    values = std::move(*previous.object);
  else if (previous.present)
    setAsideUnreadable(backup);
}

void FileKeyValueStore::setAsideUnreadable(const fs::path& unreadable) {
  const fs::path base = withSuffix(unreadable, std::string(kUnreadableSuffix) + utcTimestamp());
  fs::path target = base;
  std::error_code error;
  for (int n = 2; fs::exists(target, error); ++n)
    target = withSuffix(base, "-" + std::to_string(n));
  fs::rename(unreadable, target, error);
  if (error)
    writeBlocked = "an unreadable " + unreadable.filename().string() +
                   " could not be moved aside (" + error.message() + ")";
  else
    movedAside.push_back(target);
}

std::optional<std::string> FileKeyValueStore::get(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

WriteResult FileKeyValueStore::set(const std::string& key, const std::string& value) {
  if (get(key) == value) return {};
  Json next = values;
  next[key] = value;
  return save(next);
}

WriteResult FileKeyValueStore::remove(const std::string& key) {
  if (!values.contains(key)) return {};
  Json next = values;
  next.erase(key);
  return save(next);
}

WriteResult FileKeyValueStore::save(const Json& next) {
  if (writeBlocked) return {writeBlocked};
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) return {error.message()};
  // Renaming a folder to the backup's name would hide it; refuse instead.
  if (fs::is_directory(file, error)) return {messageOf(EISDIR)};

  // Texts that are not UTF-8 are stored with replacement characters rather
  // than refused: the rest of the value is worth keeping.
  const std::string text = next.dump(-1, ' ', false, Json::error_handler_t::replace);
  const fs::path temporary =
      withSuffix(file, std::string(kTemporarySuffix) + std::to_string(::getpid()));
  if (std::optional<std::string> failure = writeDurably(temporary, text)) {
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
  syncFolder(file.parent_path());
  values = next;
  return {};
}

}  // namespace zandiro
