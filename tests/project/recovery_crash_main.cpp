// A program that keeps a recovery copy of a design and then dies at once,
// by SIGKILL, as a crashing program does: its lock file stays behind with
// the number of a process that is gone. recovery_copy_test.cpp runs it.
//
//   recovery_crash ORIGIN   (XDG_DATA_HOME says where the copies go)
//   recovery_crash -        the same program with nothing unsaved: a lock
//                           and no copy
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "parcyl/project/recovery_copy.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QCoreApplication::setApplicationName(QStringLiteral("parcyl"));
  parcyl::project::DesignInputs inputs =
      parcyl::project::DefaultDesignInputs({1000, 2000, 1420, 4000.0 / 11, 171.875});
  inputs.points = std::make_shared<const std::vector<parcyl::design::DepthPoint>>(
      std::vector<parcyl::design::DepthPoint>{{100, 56.25}, {300, 131.25}, {500, 156.25}, {700, 131.25}});
  parcyl::project::RecoveryCopy copy;
  if (!copy.Usable()) return 3;
  if (std::string_view(argv[1]) != "-") copy.Keep({inputs, true}, QString::fromUtf8(argv[1]));
  copy.Flush();
  std::printf("%s\n", copy.Path().toUtf8().constData());
  std::fflush(stdout);
  std::raise(SIGKILL);
  return 4;
}
