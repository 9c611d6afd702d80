// Recovery copies across processes: a program that crashed leaves a copy
// that the next start finds, reads and removes; a program that runs keeps
// its own copy out of every other's offer.
#include "parcyl/project/recovery_copy.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "support/run_program.h"

namespace parcyl::project {
namespace {

class RecoveryCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.isValid());
    previous_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    previous_name_ = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("parcyl"));
  }
  void TearDown() override {
    qputenv("XDG_DATA_HOME", previous_);
    QCoreApplication::setApplicationName(previous_name_);
  }

  // The copy a crashed program left, as the next start reads it.
  std::string Crash(const char* origin) {
    const testing::Outcome o = testing::RunProgram(
        PARCYL_RECOVERY_CRASH_PATH, {origin},
        testing::RunOptions().Set("XDG_DATA_HOME=" + data_.path().toStdString()));
    EXPECT_EQ(o.signal, SIGKILL) << o.err;
    std::string path = o.out;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return path;
  }

  QTemporaryDir data_;
  QByteArray previous_;
  QString previous_name_;
};

TEST_F(RecoveryCopyTest, TheCopyOfACrashedProgramIsOfferedReadAndDropped) {
  const std::string copy = Crash("/home/builder/trough.parcyl");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(copy))) << copy;
  EXPECT_EQ(QDir(RecoveryFolder()).filePath(QFileInfo(QString::fromStdString(copy)).fileName()),
            QString::fromStdString(copy));
  {
    OrphanCopies orphans;
    ASSERT_EQ(orphans.Designs().size(), 1u);
    EXPECT_EQ(orphans.Designs()[0].copy_path.toStdString(), copy);
    EXPECT_EQ(orphans.Designs()[0].origin, QStringLiteral("/home/builder/trough.parcyl"));
    const DesignFileRead read = orphans.Read(0);
    ASSERT_TRUE(std::holds_alternative<DesignFile>(read));
    const DesignFile& design = std::get<DesignFile>(read);
    EXPECT_TRUE(design.has_run);
    EXPECT_EQ(design.inputs.run.frequency_mhz, 1420);
    EXPECT_EQ(design.inputs.points->size(), 4u);
    // While this start holds it, another start does not offer it too.
    EXPECT_TRUE(OrphanCopies().Designs().empty());
    orphans.Drop(0);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(copy)));
  EXPECT_TRUE(OrphanCopies().Designs().empty());
  // Nothing of the crashed program is left: no copy, no origin, no lock.
  EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files), QStringList());
}

// "Позже": a copy not taken stays for the next start; two crashes leave
// two copies, newest first.
TEST_F(RecoveryCopyTest, CopiesNotTakenWaitForTheNextStart) {
  const std::string first = Crash("");
  const std::string second = Crash("/home/builder/b.parcyl");
  EXPECT_NE(first, second);
  { EXPECT_EQ(OrphanCopies().Designs().size(), 2u); }  // a start that takes neither
  OrphanCopies orphans;
  ASSERT_EQ(orphans.Designs().size(), 2u);
  EXPECT_GE(orphans.Designs()[0].saved_at, orphans.Designs()[1].saved_at);
  QStringList origins{orphans.Designs()[0].origin, orphans.Designs()[1].origin};
  origins.sort();
  EXPECT_EQ(origins, (QStringList{QString(), QStringLiteral("/home/builder/b.parcyl")}));
}

// A program that crashed with nothing unsaved leaves only its lock, which
// the next start clears away.
TEST_F(RecoveryCopyTest, ALockWithoutACopyIsClearedAway) {
  Crash("-");
  ASSERT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files).size(), 1);
  EXPECT_TRUE(OrphanCopies().Designs().empty());
  EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files), QStringList());
}

// A program that runs holds its copy: this process's own is never an
// orphan, and a copy with nothing to hold it is one.
TEST_F(RecoveryCopyTest, ARunningProgramsCopyIsNotOffered) {
  RecoveryCopy mine;
  ASSERT_TRUE(mine.Usable());
  mine.Keep({DefaultDesignInputs({}), false}, QString());
  mine.Flush();
  EXPECT_TRUE(OrphanCopies().Designs().empty());
  mine.Drop();
  mine.Flush();
  EXPECT_FALSE(QFile::exists(mine.Path()));
}

}  // namespace
}  // namespace parcyl::project
