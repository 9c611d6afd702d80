/*
 * Works out what a name to be written stands for by following links one at a time itself. Each
 * round first checks for a descriptor name, then calls lstat. A missing name becomes kCreate, and
 * a link's text becomes the next name. Folders and block devices are refused, a regular file
 * becomes kReplace with its mode bits, and anything else becomes kStream.
 */
#include "write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "write_calls.h"

namespace parcyl::files::detail {
namespace {

// N of "/proc/self/fd/N", "/proc/thread-self/fd/N" or "/dev/fd/N".
std::optional<int> DescriptorOfName(std::string_view name) {
  // Checked before lstat, so a name such as /dev/fd/1 is written to the held descriptor and never
  // replaced. Every character after the prefix must be a digit: "/dev/fd/" or "/dev/fd/1x" gives
  // nothing.
  for (std::string_view prefix : {"/proc/self/fd/", "/proc/thread-self/fd/", "/dev/fd/"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return descriptor;
  }
  return std::nullopt;
}

// The folder part of a name, with its final slash: "a/b" → "a/", "b" → "".
std::string_view FolderOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash + 1);
}

// The text of a link, or nothing with errno set. /proc's links give no size,
// so the buffer grows until the text fits.
std::optional<std::string> ReadLink(const std::string& name, std::size_t size_hint) {
  // One byte beyond the hint. A result that fills the whole buffer may be cut short, so only a
  // shorter one counts as complete: a hint of 255 gives 256 bytes, and a 256-byte read doubles it
  // to 512.
  std::vector<char> text(size_hint + 1);
  for (;;) {
    const ssize_t length =
        Checked(WriteStep::kInspect, [&] { return ::readlink(name.c_str(), text.data(), text.size()); });
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) return std::string(text.data(), static_cast<std::size_t>(length));
    text.resize(text.size() * 2);
  }
}

WriteError Error(const std::string& path, int error_number) {
  return {path, WriteStep::kInspect, error_number, std::strerror(error_number), false};
}

WriteError Refusal(const std::string& path, const char* reason) {
  return {path, WriteStep::kInspect, 0, reason, false};
}

}  // namespace

std::variant<WriteTarget, WriteError> ResolveWriteTarget(const std::string& path) {
  if (path.empty()) return Error(path, ENOENT);
  std::string name = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    if (const auto descriptor = DescriptorOfName(name)) {
      return WriteTarget{WriteTarget::Kind::kDescriptor, name, *descriptor, 0};
    }
    struct stat status {};
    if (Checked(WriteStep::kInspect, [&] { return ::lstat(name.c_str(), &status); }) != 0) {
      if (errno != ENOENT) return Error(path, errno);
      // A trailing slash asks for a folder, which is never created here.
      if (name.ends_with('/')) return Error(path, ENOENT);
      return WriteTarget{WriteTarget::Kind::kCreate, name, -1, 0};
    }
    if (S_ISLNK(status.st_mode)) {
      // Links under /proc report a size of 0, so 255 is tried first.
      const auto link = ReadLink(name, status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 255);
      if (!link) return Error(path, errno);
      // A relative link is read from the folder that holds it.
      name = link->starts_with('/') ? *link : std::string(FolderOf(name)) + *link;
      continue;
    }
    if (S_ISDIR(status.st_mode)) return Refusal(path, "is a folder");
    if (S_ISBLK(status.st_mode)) return Refusal(path, "is a block device, which is never written to");
    if (S_ISREG(status.st_mode)) {
      return WriteTarget{WriteTarget::Kind::kReplace, name, -1, static_cast<mode_t>(status.st_mode & 07777)};
    }
    return WriteTarget{WriteTarget::Kind::kStream, name, -1, 0};
  }
  // Rounds run for links 0 to 40, so a name reached through 40 links is still inspected; the 41st
  // link ends here.
  return Error(path, ELOOP);
}

}  // namespace parcyl::files::detail
