// The recovery copy of one open design: what the builder has not saved,
// kept on disk as it changes, so that a crash or the main window's "Выход"
// loses nothing. The next start finds the copies that no running program
// holds and offers them back.
//
// Where: QStandardPaths::AppLocalDataLocation/recovery/, three files per
// open design, named by a random id:
//   ID.parcyl   the design as a .parcyl file (design_file.h);
//   ID.origin   the path of the file it was opened from or saved to, if
//               any (UTF-8), so that a restored design saves there again;
//   ID.lock     a QLockFile held for as long as the copy's owner runs.
// A lock whose program is gone is stale (QLockFile checks the process id,
// never the lock's age), and its copy an orphan. Two running programs
// each hold their own lock, so neither takes the other's copy.
//
// The writes run in order on a thread of their own, never on the interface
// thread, each through the one checked writer (whole or not at all): a
// crash in the middle of one leaves the copy before it.
//
//   RecoveryCopy copy;                      // takes a fresh id and its lock
//   copy.Keep(document.File(), path);       // on a change, in the background
//   copy.Drop();                            // saved or discarded: no copy
//   ...                                     // at the next start:
//   OrphanCopies orphans;                   // the copies of programs gone
//   orphans.Read(0);                        // the newest, to restore
//   orphans.Drop(0);                        // once it is kept anew
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "parcyl/project/design_file.h"

namespace parcyl::project {

// The folder of the copies.
QString RecoveryFolder();

class RecoveryCopy {
 public:
  RecoveryCopy();
  ~RecoveryCopy();  // waits for its writes; the copy stays on disk
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Whether the lock could be taken (the folder can be written): without
  // it, Keep() and Drop() do nothing.
  bool Usable() const { return lock_ != nullptr; }

  // Writes the copy in the background, after the writes before it.
  void Keep(const DesignFile& design, const QString& origin);
  // Removes the copy, after the writes before it.
  void Drop();
  // Runs `task` on the writer's thread once the writes before it are done:
  // an orphan taken over is dropped only after its new copy is on disk.
  void AfterWrites(std::function<void()> task);
  // Waits until every write and removal asked for is done.
  void Flush();

  QString Path() const;  // ID.parcyl

 private:
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  QThreadPool writer_;  // one thread: the copies land in the order asked
};

struct RecoveredDesign {
  QString copy_path;  // ID.parcyl
  QString origin;     // the file it came from, or empty
  QDateTime saved_at;
};

// The copies whose programs are gone, newest first. This object holds
// their locks while it lives, so that a second program started at the same
// time does not offer them too.
class OrphanCopies {
 public:
  OrphanCopies();
  ~OrphanCopies();
  const std::vector<RecoveredDesign>& Designs() const { return designs_; }
  // Reads the copy; the caller then keeps it in its own RecoveryCopy, and
  // drops this one.
  DesignFileRead Read(std::size_t index) const;
  // Removes the copy's files and its lock; from any one thread at a time.
  void Drop(std::size_t index);

 private:
  std::vector<RecoveredDesign> designs_;
  std::vector<std::unique_ptr<QLockFile>> locks_;
};

}  // namespace parcyl::project
