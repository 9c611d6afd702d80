// The window program on a heap that refuses allocations: its main(), built
// under another name, runs with the failing allocator armed from the
// environment. Every event loop that runs is told to quit at once, so that
// a run that got its window up, or an error dialog, ends by itself.
#include <QCoreApplication>
#include <QTimer>

#include "support/failing_allocator.h"

int parcyl_main(int argc, char** argv);

namespace {

// Called from the application object's constructor; the test's own
// timer is not the program's to fail.
void QuitEveryEventLoop() {
  const parcyl::testing::UncountedAllocations scaffolding;
  auto* timer = new QTimer(QCoreApplication::instance());
  // exit(), not quit(): it ends a dialog's loop outside the main one too.
  QObject::connect(timer, &QTimer::timeout, [] { QCoreApplication::exit(0); });
  timer->start(0);
}

}  // namespace

int main(int argc, char** argv) {
  qAddPreRoutine(QuitEveryEventLoop);
  parcyl::testing::ArmFromEnvironment();
  return parcyl_main(argc, argv);
}
