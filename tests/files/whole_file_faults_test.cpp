// Every step of the writer failing in turn, through its fault seam: the old
// file survives byte for byte, nothing is left beside it, and the error
// names the step's system reason. Both ways of making the new file are
// covered: an unnamed file (O_TMPFILE) and, where the file system has none,
// a named one beside the target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "files/scratch_folder.h"
#include "parcyl/files/whole_file.h"
#include "parcyl/files/write_faults.h"

namespace parcyl::files {
namespace {

using test::Contents;
using test::Names;
namespace testing = ::testing;

struct Fault {
  const char* name;
  WriteStep step;
  int occurrence;
  int error_number;
};

// Every step that can fail while the old file must survive. The payload is
// written in three pieces, so the second write fails half way through.
constexpr Fault kFaults[] = {
    {"inspect", WriteStep::kInspect, 1, EACCES},    {"open_folder", WriteStep::kOpenFolder, 1, EACCES},
    {"open_file", WriteStep::kOpenFile, 1, EMFILE}, {"first_write", WriteStep::kWrite, 1, ENOSPC},
    {"second_write", WriteStep::kWrite, 2, EIO},    {"last_write", WriteStep::kWrite, 3, EDQUOT},
    {"sync_file", WriteStep::kSyncFile, 1, ENOSPC}, {"link", WriteStep::kLink, 1, EMLINK},
    {"rename", WriteStep::kRename, 1, EXDEV},
};

enum class Making { kUnnamed, kNamed };
enum class Old { kFile, kNone };

const std::string kOldBytes = "the builder's old template\n";

std::string NewBytes() {
  std::string bytes(2 * kWritePiece + 1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

class WriterFault : public ::testing::TestWithParam<std::tuple<Fault, Making, Old>> {
 protected:
  void TearDown() override { ClearWriteFaults(); }
  test::ScratchFolder folder_;
};

TEST_P(WriterFault, LeavesTheOldFileAndNothingBesideIt) {
  const auto& [fault, making, old] = GetParam();
  ASSERT_TRUE(folder_.valid());
  const std::string target = folder_ / "rib.svg";
  if (old == Old::kFile) test::Put(target, kOldBytes);
  const auto names_before = Names(folder_.path());

  int occurrence = fault.occurrence;
  if (making == Making::kNamed) {
    // The unnamed file is refused as by a file system without them, and
    // the writer opens a named one: the fault's open is the second.
    FailWriteStep(WriteStep::kOpenFile, EOPNOTSUPP);
    if (fault.step == WriteStep::kOpenFile) ++occurrence;
  }
  FailWriteStep(fault.step, fault.error_number, occurrence);
  const auto error = WriteWholeFile(target, NewBytes());

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, fault.step);
  EXPECT_EQ(error->error_number, fault.error_number);
  EXPECT_EQ(error->reason, std::strerror(fault.error_number));
  EXPECT_EQ(error->Message(), "cannot write " + target + ": " + std::strerror(fault.error_number));
  EXPECT_FALSE(error->replaced);
  EXPECT_EQ(Names(folder_.path()), names_before);
  EXPECT_EQ(Contents(target), old == Old::kFile ? std::optional(kOldBytes) : std::nullopt);
}

// Every fault with both ways of making the file, over an old file and
// without one, where the step is taken: a named file is never linked, and
// an unnamed new file is linked in under its own name, never renamed.
std::vector<std::tuple<Fault, Making, Old>> FaultCases() {
  std::vector<std::tuple<Fault, Making, Old>> cases;
  for (const Fault& fault : kFaults) {
    for (const Making making : {Making::kUnnamed, Making::kNamed}) {
      for (const Old old : {Old::kFile, Old::kNone}) {
        if (making == Making::kUnnamed && old == Old::kNone && fault.step == WriteStep::kRename) continue;
        if (making == Making::kNamed && fault.step == WriteStep::kLink) continue;
        cases.emplace_back(fault, making, old);
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, WriterFault, ::testing::ValuesIn(FaultCases()),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) +
                                  (std::get<1>(param_info.param) == Making::kNamed ? "_named" : "_unnamed") +
                                  (std::get<2>(param_info.param) == Old::kFile ? "_over_old" : "_new");
                         });

TEST(WriterWithoutFaults, WritesTheWholeFileEitherWayOverAnOldOneOrNew) {
  for (const Making making : {Making::kUnnamed, Making::kNamed}) {
    for (const Old old : {Old::kFile, Old::kNone}) {
      SCOPED_TRACE(testing::Message() << "named " << (making == Making::kNamed) << ", old " << (old == Old::kFile));
      test::ScratchFolder folder;
      const std::string target = folder / "rib.svg";
      if (old == Old::kFile) test::Put(target, kOldBytes);
      if (making == Making::kNamed) FailWriteStep(WriteStep::kOpenFile, EOPNOTSUPP);
      ASSERT_FALSE(WriteWholeFile(target, NewBytes()).has_value());
      EXPECT_EQ(Contents(target), NewBytes());
      EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"rib.svg"});
    }
  }
}

// After the rename the new file is in place; a folder that then cannot be
// synced is still said, and the message says the file was written.
TEST(WriterFaultAfterRename, TheFolderSyncIsReportedWithTheNewFileInPlace) {
  test::ScratchFolder folder;
  const std::string target = folder / "profile.csv";
  test::Put(target, kOldBytes);
  FailWriteStep(WriteStep::kSyncFolder, EIO);
  const auto error = WriteWholeFile(target, "y_mm,depth_mm\n");
  ClearWriteFaults();
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->replaced);
  EXPECT_EQ(error->Message(),
            "wrote " + target + ", but its folder could not be flushed to the disk: " + std::strerror(EIO));
  EXPECT_EQ(Contents(target), "y_mm,depth_mm\n");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"profile.csv"});
}

TEST(WriterPermissions, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  test::ScratchFolder folder;
  const std::string kept = folder / "kept.dxf";
  test::Put(kept, kOldBytes);
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  ASSERT_FALSE(WriteWholeFile(kept, "0\nEOF\n").has_value());
  struct stat status {};
  ASSERT_EQ(::stat(kept.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  const mode_t umask_before = ::umask(027);
  const std::string fresh = folder / "fresh.dxf";
  const auto error = WriteWholeFile(fresh, "0\nEOF\n");
  ::umask(umask_before);
  ASSERT_FALSE(error.has_value());
  ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace parcyl::files
