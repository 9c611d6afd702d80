#include "checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace parcyl::cli {
namespace {

constexpr int kWriteErrorStatus = 1;

// A stream whose descriptor is not open: `parcyl-calc ... >&-`.
bool DescriptorClosed(std::FILE* file) {
  const int fd = fileno(file);
  return fd < 0 || (fcntl(fd, F_GETFD) == -1 && errno == EBADF);
}

// The errno of a failed stdio call; a stream error without one (which the
// C library is allowed to leave) is reported as an I/O error.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

CheckedStream::CheckedStream(std::FILE* file) : file_(file) {
  if (DescriptorClosed(file_)) {
    // Not closed again at the end: see the header.
    closed_ = true;
    return;
  }
  terminal_ = isatty(fileno(file_)) == 1;
}

void CheckedStream::Fail(int error) {
  if (error_ == 0) error_ = error;
}

void CheckedStream::Write(std::string_view text) {
  if (text.empty()) return;
  if (closed_) {
    Fail(EBADF);
    return;
  }
  if (Failed()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(LastError());
}

void CheckedStream::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

void CheckedStream::Flush() {
  if (closed_ || Failed()) return;
  errno = 0;
  if (std::fflush(file_) != 0) Fail(LastError());
}

void CheckedStream::Close() {
  if (closed_) return;
  closed_ = true;
  const bool had_error = std::ferror(file_) != 0;
  errno = 0;
  if (std::fclose(file_) != 0) {
    Fail(LastError());
  } else if (had_error) {
    Fail(EIO);
  }
}

StandardStreams::StandardStreams() : out(stdout), err(stderr) {}

int StandardStreams::Finish(int status) {
  out.Close();
  if (out.Failed()) {
    // Standard error is still open: the report is its last write.
    ReportWriteError(stderr, out.Error());
    err.Close();
    return kWriteErrorStatus;
  }
  err.Close();
  return err.Failed() ? kWriteErrorStatus : status;
}

void ReportWriteError(std::FILE* err, int error) {
  std::fputs("parcyl-calc: write error: ", err);
  std::fputs(std::strerror(error), err);
  std::fputc('\n', err);
}

}  // namespace parcyl::cli
