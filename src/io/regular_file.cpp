/*
 * Reads a whole file into memory under a byte cap, either by path or from an already open stdio
 * stream, and returns the bytes or a reason in words. readRegularFile opens without blocking,
 * checks through fstat that the target is a regular file within the cap, then reads into a buffer
 * sized from that check. readWholeStream has no size to check first, so it grows its buffer chunk
 * by chunk.
 */
#include "io/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/count_limit_text.h"

namespace zandiro {

namespace {

FileBytes failed(std::string problem) { return {{}, std::move(problem)}; }

std::string tooLarge(size_t size, size_t maxBytes) {
  return tooManyText("bytes in the file", size, maxBytes);
}

}  // namespace

FileBytes readRegularFile(const std::string& path, size_t maxBytes) {
  // Opened without blocking: opening a FIFO for reading otherwise waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failed(std::strerror(errno));
  // Closes the descriptor on every return after a successful open.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat status {};
  if (::fstat(fd, &status) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return failed("not a regular file");
  const auto size = static_cast<size_t>(status.st_size);
  if (size > maxBytes) return failed(tooLarge(size, maxBytes));

  FileBytes file;
  file.bytes.resize(size);
  size_t filled = 0;
  // A file that grew after fstat is read only up to the size fstat reported.
  while (filled < size) {
    const ssize_t got = ::read(fd, file.bytes.data() + filled, size - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(std::strerror(errno));
    if (got == 0) break;  // shrank while read: take what is there
    filled += static_cast<size_t>(got);
  }
  file.bytes.resize(filled);
  return file;
}

FileBytes readWholeStream(std::FILE* stream, size_t maxBytes) {
  FileBytes file;
  char buffer[64 * 1024];
  while (const size_t got = std::fread(buffer, 1, sizeof buffer, stream)) {
    // Checked before appending, so the buffer never exceeds maxBytes; with a cap of 100 and 90
    // held, a 20-byte chunk fails and reports 110.
    if (file.bytes.size() + got > maxBytes)
      return failed(tooLarge(file.bytes.size() + got, maxBytes));
    file.bytes.insert(file.bytes.end(), buffer, buffer + got);
  }
  // fread returning 0 means end of stream or error, and ferror tells them apart.
  if (std::ferror(stream)) return failed(std::strerror(errno));
  return file;
}

}  // namespace zandiro
