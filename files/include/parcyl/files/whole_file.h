// Every file the program writes, whole or not at all.
//
// WriteWholeFile(path, bytes) is the one writer that both front ends use for
// templates, tables and documents. The path is bytes, as the system takes
// it: a name that is not valid UTF-8 is written exactly as given.
//
// What the name stands for decides how it is written (ResolveTarget):
//
//   the name is ...                          it is written ...
//   a regular file, or nothing yet           to a new file in the same folder,
//                                            then renamed over the name (1–7)
//   a character device, a FIFO, a socket     straight through, as a shell's
//                                            `>` would: opened, every write
//                                            checked, closed
//   /dev/stdout, /dev/fd/N, /proc/self/fd/N  through descriptor N, which the
//   (or a link that leads to one of them)    caller's shell opened
//   a symbolic link to anything else         the link's final target, as
//                                            above; the link itself is kept
//   a folder, a block device                 refused: nothing is written
//
// Replacing a regular file, step by step:
//   1. Open the target's folder.
//   2. Open an unnamed file in it (O_TMPFILE), so that nothing can be left
//      behind even by SIGKILL. Where the file system has no unnamed files, a
//      named one ".NAME.XXXXXX" beside the target instead, removed on every
//      failure.
//   3. Give it the old file's permissions (a new file gets 0666 less the
//      umask).
//   4. Write every byte, in pieces of at most kWritePiece, checking each.
//   5. fsync the file: the data is on the disk before any name points to it.
//      A full disk often shows only here, since the file system may take
//      the writes into its cache first.
//   6. With SIGINT, SIGTERM, SIGHUP and SIGQUIT held back while a temporary
//      name exists, so that they cannot leave it behind: give the unnamed
//      file a temporary name (linkat) and rename it over the target at
//      once. Until the rename the target is untouched; from it on, the
//      target is the whole new file. A new target needs no temporary name:
//      the file is linked in under its own.
//   7. fsync the folder, so that the new name is on the disk as well. A
//      failure here is reported, although the new file is then in place.
//
// Any failure before the rename leaves the target as it was and nothing
// beside it, and says which step failed and the system's reason:
//
//   if (auto error = files::WriteWholeFile("/mnt/full/rib.svg", bytes))
//     error->Message()  // "cannot write /mnt/full/rib.svg: No space left on device"
//
// SIGKILL between the link and the rename (two system calls) leaves the
// whole new file as ".NAME.XXXXXX" beside the old one: Linux has no call
// that puts an unnamed file over an existing name, so that moment cannot
// be closed. A named temporary file (step 2's fallback) is exposed to
// SIGKILL for the whole write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parcyl::files {

// The system calls the writer makes, in order; the fault seam
// (write_faults.h) fails any of them on demand.
enum class WriteStep {
  kInspect,     // lstat/readlink of the name and its links
  kOpenFolder,  // 1
  kOpenFile,    // 2, or the device's open
  kPermissions, // 3
  kWrite,       // 4, each piece
  kSyncFile,    // 5
  kLink,        // 6, the temporary name (or a new file's own)
  kRename,      // 6
  kSyncFolder,  // 7
  kClose,       // a device's or the temporary file's close
};

// The largest single write(2): a 2 GB template is still written in checked
// pieces, and a write cut short by a signal or a full pipe goes on.
inline constexpr std::size_t kWritePiece = std::size_t{1} << 20;

struct WriteError {
  std::string path;    // as the caller gave it
  WriteStep step{};
  int error_number = 0;  // errno; 0 when `reason` is the writer's own
  std::string reason;    // the system's words ("No space left on device")
                         // or the writer's ("is a folder")
  bool replaced = false;  // step 7 failed: the new file is in place
  // "cannot write PATH: REASON", or after step 7
  // "wrote PATH, but its folder could not be flushed to the disk: REASON"
  std::string Message() const;
};

std::optional<WriteError> WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace parcyl::files
