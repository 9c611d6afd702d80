// The window program on a heap that refuses allocations: its main(), built
// under another name, runs with the failing allocator armed from the
// environment. Every event loop that runs is told to quit at once, so that
// a run that got its window up, or an error dialog, ends by itself; the
// first time, standard error is told how many allocations came before:
// "allocations before the event loop: 1234".
#include <QCoreApplication>
#include <QTimer>
#include <charconv>
#include <cstdio>

#include "support/failing_allocator.h"

int parcyl_main(int argc, char** argv);

namespace {

// Called from the application object's constructor; the test's own
// timer is not the program's to fail.
void QuitEveryEventLoop() {
  const parcyl::testing::UncountedAllocations scaffolding;
  auto* timer = new QTimer(QCoreApplication::instance());
  // exit(), not quit(): it ends a dialog's loop outside the main one too.
  QObject::connect(timer, &QTimer::timeout, [] {
    static bool told = false;
    if (!told) {
      told = true;
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, parcyl::testing::AllocationsSinceArmed()).ptr;
      std::fputs("allocations before the event loop: ", stderr);
      std::fwrite(digits, 1, static_cast<std::size_t>(end - digits), stderr);
      std::fputc('\n', stderr);
    }
    QCoreApplication::exit(0);
  });
  timer->start(0);
}

}  // namespace

int main(int argc, char** argv) {
  qAddPreRoutine(QuitEveryEventLoop);
  parcyl::testing::ArmFromEnvironment();
  return parcyl_main(argc, argv);
}
