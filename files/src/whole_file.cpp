#include "parcyl/files/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <variant>

#include "write_calls.h"
#include "write_target.h"

namespace parcyl::files {

std::string WriteError::Message() const {
  if (step == WriteStep::kSyncFolder && replaced) {
    return "wrote " + path + ", but its folder could not be flushed to the disk: " + reason;
  }
  return "cannot write " + path + ": " + reason;
}

namespace {

using detail::Checked;
using detail::WriteTarget;

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the close's own failure (0 when closed).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return Checked(WriteStep::kClose, [&] { return ::close(fd); }) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// SIGINT, SIGTERM, SIGHUP and SIGQUIT held back while a temporary name
// exists: one that arrives then takes effect when the guard ends, after the
// name is gone.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_{};
};

WriteError Failure(const std::string& path, WriteStep step, int error_number) {
  return {path, step, error_number, std::strerror(error_number), false};
}

// Step 4: every byte, in pieces, through writes cut short by a signal or by
// a full pipe. Returns the errno of the failure, 0 when all is written.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kWritePiece);
    const ssize_t written = Checked(WriteStep::kWrite, [&] { return ::write(fd, bytes.data(), piece); });
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {  // a descriptor the caller left non-blocking
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
        continue;
      }
      return errno;
    }
    if (written == 0) return EIO;  // write(2) never does this for a non-empty buffer
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// ".NAME.XXXXXX", different on every call.
std::string TemporaryName(const std::string& base) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long counter = 0;
  unsigned long long seed = static_cast<unsigned long long>(
                                std::chrono::steady_clock::now().time_since_epoch().count()) ^
                            (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ULL);
  std::string name = "." + base + ".";
  for (int i = 0; i < 6; ++i) {
    name += kLetters[seed % (sizeof kLetters - 1)];
    seed /= sizeof kLetters - 1;
  }
  return name;
}

// How many names are tried before a clash is taken for a real fault.
constexpr int kNameAttempts = 100;

std::optional<WriteError> WriteThrough(const std::string& path, const std::string& name, std::string_view bytes) {
  Descriptor fd(Checked(WriteStep::kOpenFile, [&] { return ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); }));
  if (!fd.valid()) return Failure(path, WriteStep::kOpenFile, errno);
  if (const int error = WriteAll(fd.get(), bytes)) return Failure(path, WriteStep::kWrite, error);
  if (const int error = fd.Close()) return Failure(path, WriteStep::kClose, error);
  return std::nullopt;
}

std::optional<WriteError> WriteToDescriptor(const std::string& path, int fd, std::string_view bytes) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return Failure(path, WriteStep::kOpenFile, errno);
  if ((flags & O_ACCMODE) == O_RDONLY) return Failure(path, WriteStep::kOpenFile, EBADF);
  if (const int error = WriteAll(fd, bytes)) return Failure(path, WriteStep::kWrite, error);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      Checked(WriteStep::kSyncFile, [&] { return ::fsync(fd); }) != 0) {
    return Failure(path, WriteStep::kSyncFile, errno);
  }
  return std::nullopt;
}

// Steps 1–7 of whole_file.h.
class Replacement {
 public:
  Replacement(const std::string& path, const WriteTarget& target) : path_(path), target_(target) {
    const std::size_t slash = target.name.rfind('/');
    folder_name_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target.name.substr(0, slash);
    base_ = slash == std::string::npos ? target.name : target.name.substr(slash + 1);
  }

  std::optional<WriteError> Write(std::string_view bytes) {
    if (base_.empty() || base_ == "." || base_ == "..") return Failure(path_, WriteStep::kInspect, EISDIR);
    // 1.
    folder_ = Checked(WriteStep::kOpenFolder,
                      [&] { return ::open(folder_name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folder_ < 0) return Failure(path_, WriteStep::kOpenFolder, errno);
    // 2.
    file_ = Checked(WriteStep::kOpenFile,
                    [&] { return ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
    if (file_ < 0) {
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Failure(path_, WriteStep::kOpenFile, errno);
      if (auto failure = OpenNamed()) return failure;
    }
    // 3.
    if (target_.kind == WriteTarget::Kind::kReplace &&
        Checked(WriteStep::kPermissions, [&] { return ::fchmod(file_, target_.permissions); }) != 0) {
      return Failure(path_, WriteStep::kPermissions, errno);
    }
    // 4., 5.
    if (const int error = WriteAll(file_, bytes)) return Failure(path_, WriteStep::kWrite, error);
    if (Checked(WriteStep::kSyncFile, [&] { return ::fsync(file_); }) != 0) {
      return Failure(path_, WriteStep::kSyncFile, errno);
    }
    // 6.
    if (!held_) held_.emplace();
    if (temporary_.empty()) {
      if (auto failure = Link()) return failure;
    }
    if (!in_place_) {
      if (Checked(WriteStep::kRename,
                  [&] { return ::renameat(folder_, temporary_.c_str(), folder_, base_.c_str()); }) != 0) {
        return Failure(path_, WriteStep::kRename, errno);
      }
      temporary_.clear();
    }
    // 7.
    return SyncFolder();
  }

  // 7.: the new name on the disk as well. The file is in place by now, so a
  // failure says so.
  std::optional<WriteError> SyncFolder() {
    if (Checked(WriteStep::kSyncFolder, [&] { return ::fsync(folder_); }) != 0) {
      WriteError failure = Failure(path_, WriteStep::kSyncFolder, errno);
      failure.replaced = true;
      return failure;
    }
    return std::nullopt;
  }

  // Removes the temporary name if the rename was not reached; the signals
  // held back are let through after that (held_ ends last).
  ~Replacement() {
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    if (file_ >= 0) ::close(file_);
    if (folder_ >= 0) ::close(folder_);
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

 private:
  // 2., on a file system without unnamed files. The name exists from here
  // on, so the signals are held from here to the end; the destructor
  // removes the name unless the rename took it.
  std::optional<WriteError> OpenNamed() {
    held_.emplace();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::string name = TemporaryName(base_);
      file_ = Checked(WriteStep::kOpenFile, [&] {
        return ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      });
      if (file_ >= 0) {
        temporary_ = std::move(name);
        return std::nullopt;
      }
      if (errno != EEXIST) return Failure(path_, WriteStep::kOpenFile, errno);
    }
    return Failure(path_, WriteStep::kOpenFile, EEXIST);
  }

  // 6.: a name for the unnamed file, through /proc (any user) or
  // AT_EMPTY_PATH (where /proc is missing; needs CAP_DAC_READ_SEARCH). A
  // new file takes the target's own name at once and needs no temporary
  // one; if another program took the name meanwhile, it is replaced as an
  // old file would be.
  std::optional<WriteError> Link() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const bool as_final = target_.kind == WriteTarget::Kind::kCreate && attempt == 0;
      std::string name = as_final ? base_ : TemporaryName(base_);
      int linked = Checked(WriteStep::kLink, [&] {
        return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
      });
      if (linked != 0 && errno == ENOENT) linked = ::linkat(file_, "", folder_, name.c_str(), AT_EMPTY_PATH);
      if (linked == 0) {
        in_place_ = as_final;
        if (!as_final) temporary_ = std::move(name);
        return std::nullopt;
      }
      if (errno != EEXIST) return Failure(path_, WriteStep::kLink, errno);
    }
    return Failure(path_, WriteStep::kLink, EEXIST);
  }

  const std::string& path_;
  const WriteTarget& target_;
  std::string folder_name_;
  std::string base_;
  int folder_ = -1;
  int file_ = -1;
  std::string temporary_;  // the name to remove if the rename is not reached
  bool in_place_ = false;  // linked under the target's own name
  std::optional<HeldSignals> held_;
};

}  // namespace

std::optional<WriteError> WriteWholeFile(const std::string& path, std::string_view bytes) {
  const auto resolved = detail::ResolveWriteTarget(path);
  if (const auto* error = std::get_if<WriteError>(&resolved)) return *error;
  const auto& target = std::get<WriteTarget>(resolved);
  switch (target.kind) {
    case WriteTarget::Kind::kDescriptor:
      return WriteToDescriptor(path, target.descriptor, bytes);
    case WriteTarget::Kind::kStream:
      return WriteThrough(path, target.name, bytes);
    case WriteTarget::Kind::kCreate:
    case WriteTarget::Kind::kReplace:
      break;
  }
  Replacement replacement(path, target);
  return replacement.Write(bytes);
}

}  // namespace parcyl::files
