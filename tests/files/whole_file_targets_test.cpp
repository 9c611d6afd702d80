// What a name stands for decides how it is written: a regular file is
// replaced whole, a device, FIFO or socket is written through, a
// descriptor's name is written through that descriptor, links are
// followed and kept, and a folder or a block device is refused. Device
// nodes are made with mknod in the test's own folder, never in /dev; where
// the machine refuses mknod, the test says so and is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "files/scratch_folder.h"
#include "parcyl/files/whole_file.h"

namespace parcyl::files {
namespace {

using test::Contents;
using test::Names;

const std::string kBytes = "<?xml version=\"1.0\"?>\n<svg/>\n";

class WriterTargets : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.valid()); }
  std::string In(const std::string& name) const { return folder_ / name; }
  test::ScratchFolder folder_;
};

TEST_F(WriterTargets, AFifoIsWrittenThroughToItsReader) {
  const std::string fifo = In("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::string read;
  std::thread reader([&] { read = Contents(fifo).value_or("unreadable"); });
  const auto error = WriteWholeFile(fifo, kBytes);
  reader.join();
  EXPECT_FALSE(error.has_value()) << error->Message();
  EXPECT_EQ(read, kBytes);
  struct stat status {};
  ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced by a file";
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"fifo"});
}

TEST_F(WriterTargets, ACharacterDeviceIsWrittenThroughAndKept) {
  const std::string null = In("null");
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "this machine refuses mknod: " << std::strerror(errno);
  }
  EXPECT_FALSE(WriteWholeFile(null, kBytes).has_value());
  struct stat status {};
  ASSERT_EQ(::lstat(null.c_str(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was replaced by a file";
  EXPECT_EQ(status.st_rdev, makedev(1, 3));

  // /dev/full's node: every write fails, and the reason is the system's.
  const std::string full = In("full");
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
  const auto error = WriteWholeFile(full, kBytes);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, WriteStep::kWrite);
  EXPECT_EQ(error->reason, std::strerror(ENOSPC));
}

TEST_F(WriterTargets, ABlockDeviceAndAFolderAreRefused) {
  const auto folder_error = WriteWholeFile(folder_.path(), kBytes);
  ASSERT_TRUE(folder_error.has_value());
  EXPECT_EQ(folder_error->Message(), "cannot write " + folder_.path() + ": is a folder");

  const std::string disk = In("loop");
  if (::mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 250)) != 0) {
    GTEST_SKIP() << "this machine refuses mknod: " << std::strerror(errno);
  }
  const auto error = WriteWholeFile(disk, kBytes);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->reason.find("block device"), std::string::npos) << error->reason;
}

TEST_F(WriterTargets, ASocketGivesTheSystemsReason) {
  const std::string name = In("socket");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  const auto error = WriteWholeFile(name, kBytes);
  ::close(fd);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, WriteStep::kOpenFile);
  EXPECT_EQ(error->reason, std::strerror(ENXIO));  // open(2) of a socket
  struct stat status {};
  ASSERT_EQ(::lstat(name.c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name a descriptor the caller
// holds, as after `> out.svg`: it is written through, at its offset, and
// the file behind it is never renamed over.
TEST_F(WriterTargets, ADescriptorsNameIsWrittenThroughThatDescriptor) {
  const std::string behind = In("redirected.svg");
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/", "link to /proc/self/fd/"}) {
    SCOPED_TRACE(prefix);
    const int fd = ::open(behind.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "head\n", 5), 5);
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);
    std::string name;
    if (prefix.starts_with("link")) {
      name = In("stdout-link");
      ::unlink(name.c_str());
      ASSERT_EQ(::symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name.c_str()), 0);
    } else {
      name = prefix + std::to_string(fd);
    }
    const auto error = WriteWholeFile(name, kBytes);
    ::close(fd);
    EXPECT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(Contents(behind), "head\n" + kBytes);
    struct stat after {};
    ASSERT_EQ(::stat(behind.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file behind the descriptor was replaced";
  }
  // A name of a descriptor that is not open, or open only for reading.
  const int read_only = ::open(behind.c_str(), O_RDONLY);
  ASSERT_GE(read_only, 0);
  const auto error = WriteWholeFile("/dev/fd/" + std::to_string(read_only), kBytes);
  ::close(read_only);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->reason, std::strerror(EBADF));
  EXPECT_EQ(WriteWholeFile("/proc/self/fd/987654", kBytes)->reason, std::strerror(EBADF));
}

TEST_F(WriterTargets, ALinkIsFollowedToItsTargetWhichIsReplacedAndTheLinkKept) {
  ASSERT_EQ(::mkdir(In("real").c_str(), 0755), 0);
  test::Put(In("real/rib.svg"), "old");
  // A relative link, read from its own folder, through a second link.
  ASSERT_EQ(::symlink("real/rib.svg", In("first.svg").c_str()), 0);
  ASSERT_EQ(::symlink("first.svg", In("second.svg").c_str()), 0);
  ASSERT_FALSE(WriteWholeFile(In("second.svg"), kBytes).has_value());
  EXPECT_EQ(Contents(In("real/rib.svg")), kBytes);
  char link[64] = {};
  ASSERT_GT(::readlink(In("second.svg").c_str(), link, sizeof link - 1), 0);
  EXPECT_STREQ(link, "first.svg");
  EXPECT_EQ(Names(In("real")), std::vector<std::string>{"rib.svg"});

  // A dangling link makes its target.
  ASSERT_EQ(::symlink("real/made.svg", In("dangling.svg").c_str()), 0);
  ASSERT_FALSE(WriteWholeFile(In("dangling.svg"), kBytes).has_value());
  EXPECT_EQ(Contents(In("real/made.svg")), kBytes);
}

// Names the system cannot take, each with the system's reason.
TEST_F(WriterTargets, NamesThatCannotBeMadeAreRefusedWithTheReason) {
  ASSERT_EQ(::symlink("loop-b", In("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", In("loop-b").c_str()), 0);
  struct Case {
    std::string name;
    int error_number;
  };
  for (const Case& c : {Case{In("no-such-folder/rib.pdf"), ENOENT}, Case{In("loop-a"), ELOOP},
                        Case{In("missing/"), ENOENT}, Case{"", ENOENT},
                        Case{In(std::string(300, 'x') + ".pdf"), ENAMETOOLONG}}) {
    SCOPED_TRACE(c.name);
    const auto error = WriteWholeFile(c.name, kBytes);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, std::strerror(c.error_number));
  }
  EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"loop-a", "loop-b"}));
}

TEST_F(WriterTargets, ANameThatIsNotUtf8IsWrittenExactlyAsGiven) {
  const std::string name = "rib-\xff\xfe-\xd0.svg";
  ASSERT_FALSE(WriteWholeFile(In(name), kBytes).has_value());
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{name});
  EXPECT_EQ(Contents(In(name)), kBytes);
}

}  // namespace
}  // namespace parcyl::files
