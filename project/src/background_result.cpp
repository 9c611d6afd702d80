#include "parcyl/project/background_result.h"

#include <QThread>
#include <algorithm>

namespace parcyl::project {

QThreadPool& JobPool() {
  static QThreadPool* pool = [] {
    auto* made = new QThreadPool;
    // One core is left to the interface thread, so that a long job never
    // makes it wait for the processor.
    made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    return made;
  }();
  return *pool;
}

}  // namespace parcyl::project
