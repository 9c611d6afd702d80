// A real full disk: a 64 KiB tmpfs mounted in the test's own folder. The
// old file survives a new one of any size, nothing is left beside it, and
// the reason is "No space left on device". Mounting needs root (CI runs as
// root); elsewhere the test says why and is skipped.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "files/scratch_folder.h"
#include "parcyl/files/whole_file.h"

namespace parcyl::files {
namespace {

using test::Contents;
using test::Names;

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
      GTEST_SKIP() << "this machine refuses to mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }

  // Fills what is left of the disk.
  void Fill() {
    std::ofstream fill(folder_ / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

  test::ScratchFolder folder_;
  bool mounted_ = false;
};

TEST_F(FullDisk, TheOldFileSurvivesANewOneOfAnySize) {
  const std::string target = folder_ / "rib.svg";
  const std::string old(3000, 'o');
  ASSERT_FALSE(WriteWholeFile(target, old).has_value());
  Fill();
  // Below Qt's 16 KiB buffer, above it, and far above the disk.
  for (const std::size_t size : {std::size_t{200}, std::size_t{20'000}, std::size_t{5'000'000}}) {
    SCOPED_TRACE(size);
    const auto error = WriteWholeFile(target, std::string(size, 'n'));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, std::strerror(ENOSPC));
    EXPECT_EQ(Contents(target), old);
    EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"fill", "rib.svg"}));
  }
  // Room again: the same call succeeds.
  ASSERT_EQ(::unlink((folder_ / "fill").c_str()), 0);
  EXPECT_FALSE(WriteWholeFile(target, std::string(20'000, 'n')).has_value());
  EXPECT_EQ(Contents(target), std::string(20'000, 'n'));
}

}  // namespace
}  // namespace parcyl::files
