#include "parcyl/project/background_result.h"

#include <QThread>
#include <algorithm>

namespace parcyl::project {

// A static object, so that the program's exit waits for a job still
// running (its document asked it to stop when it was destroyed) instead of
// ending the process under it.
QThreadPool& JobPool() {
  static QThreadPool pool;
  // One core is left to the interface thread, so that a long job never
  // makes it wait for the processor.
  static const bool sized = (pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1)), true);
  static_cast<void>(sized);
  return pool;
}

QThreadPool& FullWavePool() {
  static QThreadPool pool;
  static const bool sized = (pool.setMaxThreadCount(1), true);
  static_cast<void>(sized);
  return pool;
}

}  // namespace parcyl::project
