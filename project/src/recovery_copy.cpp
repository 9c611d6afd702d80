/*
 * Keeps a recovery copy of the current design in a per-user folder while the program runs, and
 * finds copies left by programs that ended without removing theirs. Each RecoveryCopy takes a
 * random id and holds a lock file named by it. The copy and a file holding the design's origin
 * path share that id under other suffixes. Writes and removals run on a one-thread pool in the
 * order they were asked for, and the destructor waits for them. OrphanCopies lists copies whose
 * lock it can take, keeps those locks, and lets each copy be read or dropped by index.
 */
#include "parcyl/project/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <new>
#include <variant>

#include "parcyl/files/read_file.h"
#include "parcyl/files/whole_file.h"

namespace parcyl::project {
namespace {

// The copy, its origin path and its lock differ only in these suffixes; OrphanCopies finds copies
// and leftover locks by them.
constexpr char kCopySuffix[] = ".parcyl";
constexpr char kOriginSuffix[] = ".origin";
constexpr char kLockSuffix[] = ".lock";

// Every file of one copy gets its path here, so the names of all three stay in step.
QString InFolder(const QString& id, const char* suffix) {
  return QDir(RecoveryFolder()).filePath(id + QLatin1String(suffix));
}

// A lock that only a living process keeps: never stale by age alone, as a
// program may run for weeks.
std::unique_ptr<QLockFile> TakeLock(const QString& id) {
  auto lock = std::make_unique<QLockFile>(InFolder(id, kLockSuffix));
  // A stale time of zero turns off the age test, so the lock goes stale only when its owner is
  // gone.
  lock->setStaleLockTime(0);
  // tryLock(0) makes one attempt without waiting; null means a living process holds this id.
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

// A failed write is logged, not thrown, so the queued task goes on to its next step.
void Write(const QString& path, const QByteArray& bytes) {
  if (const auto error = files::WriteWholeFile(QFile::encodeName(path).toStdString(),
                                               {bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
    qWarning("The recovery copy was not written: %s", error->Message().c_str());
  }
}

}  // namespace

QString RecoveryFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // An empty writable location gives an empty folder, which both constructors treat as nothing to
  // do.
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery"));
}

// The single pool thread runs queued tasks one after another in the order started, so a later Drop
// cannot overtake an earlier Keep.
RecoveryCopy::RecoveryCopy() : id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  writer_.setMaxThreadCount(1);
  // The lock is tried only when the folder exists or could be made; otherwise lock_ stays null.
  if (!RecoveryFolder().isEmpty() && QDir().mkpath(RecoveryFolder())) lock_ = TakeLock(id_);
}

// Waits for every queued task, so a write asked for just before destruction still reaches the
// disk.
RecoveryCopy::~RecoveryCopy() { Flush(); }

QString RecoveryCopy::Path() const { return InFolder(id_, kCopySuffix); }

void RecoveryCopy::Keep(const DesignFile& design, const QString& origin) {
  if (!Usable()) return;
  // The design and both paths are captured by value on the calling thread, so the caller may
  // change its design as soon as this returns.
  writer_.start([design, origin, copy = Path(), origin_path = InFolder(id_, kOriginSuffix)] {
    // Nothing may unwind into the pool's thread.
    try {
      Write(copy, DesignFileBytes(design));
      // An empty origin removes any earlier origin file, so a reader of the copy finds no origin
      // rather than an old one.
      if (origin.isEmpty()) {
        QFile::remove(origin_path);
      } else {
        Write(origin_path, origin.toUtf8());
      }
    } catch (const std::bad_alloc&) {
      qWarning("The recovery copy was not written: out of memory");
    }
  });
}

void RecoveryCopy::Drop() {
  if (!Usable()) return;
  // Queued like Keep, so the files go only after the writes asked for before this.
  writer_.start([copy = Path(), origin_path = InFolder(id_, kOriginSuffix)] {
    QFile::remove(copy);
    QFile::remove(origin_path);
  });
}

void RecoveryCopy::AfterWrites(std::function<void()> task) {
  // Runs after every Keep and Drop started before it, since all share the one-thread pool.
  writer_.start([task = std::move(task)] {
    try {
      task();
    } catch (const std::bad_alloc&) {
      qWarning("A task after the recovery copy did not run: out of memory");
    }
  });
}

// Blocks the calling thread until the queue is empty.
void RecoveryCopy::Flush() { writer_.waitForDone(); }

OrphanCopies::OrphanCopies() {
  const QString folder = RecoveryFolder();
  if (folder.isEmpty()) return;
  // The locks of programs gone that left no copy (they had nothing
  // unsaved): taken and so removed.
  for (const QFileInfo& lock : QDir(folder).entryInfoList({QLatin1String("*") + QLatin1String(kLockSuffix)},
                                                          QDir::Files)) {
    const QString id = lock.completeBaseName();
    // The returned lock is destroyed at once, which unlocks it and deletes the lock file; a lock a
    // living program holds is not taken and stays.
    if (!QFile::exists(InFolder(id, kCopySuffix))) TakeLock(id);
  }
  const QFileInfoList copies =
      QDir(folder).entryInfoList({QLatin1String("*") + QLatin1String(kCopySuffix)}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString id = copy.completeBaseName();
    auto lock = TakeLock(id);
    if (!lock) continue;  // its program runs
    // A path, well under the limit; none when the design had no file.
    const auto origin = files::ReadWholeFile(QFile::encodeName(InFolder(id, kOriginSuffix)).toStdString(), 1 << 16);
    const auto* origin_bytes = std::get_if<std::string>(&origin);
    const QString origin_path = origin_bytes != nullptr ? QString::fromStdString(*origin_bytes) : QString();
    // designs_ and locks_ grow together, so one index names a copy and the lock that keeps other
    // instances from claiming it.
    designs_.push_back({copy.absoluteFilePath(), origin_path, copy.lastModified()});
    locks_.push_back(std::move(lock));
  }
}

OrphanCopies::~OrphanCopies() = default;

DesignFileRead OrphanCopies::Read(std::size_t index) const {
  // at() throws std::out_of_range for an index past the list.
  return ReadDesignFile(QFile::encodeName(designs_.at(index).copy_path).toStdString());
}

void OrphanCopies::Drop(std::size_t index) {
  // The entry stays in designs_, so indexes of other copies do not shift; the files go first and
  // the lock last, so no other instance claims a half-removed copy.
  const QString copy = designs_.at(index).copy_path;
  const QString id = QFileInfo(copy).completeBaseName();
  QFile::remove(copy);
  QFile::remove(InFolder(id, kOriginSuffix));
  locks_.at(index)->unlock();
}

}  // namespace parcyl::project
