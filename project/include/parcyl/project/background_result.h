// One result of the document, computed off the interface thread.
//
// Each Start() is a new generation: it asks the job before it to stop
// (cooperatively, through its std::stop_token), runs the new one on the
// document's own thread pool (JobPool(), or the pool it is given), and delivers its result on the thread of `context`
// (the interface thread, for a document the window owns). A result whose
// generation is no longer the newest is dropped: an older result never
// overwrites a newer one, whichever finishes first.
//
// The work returns a value; it must not throw (design/ reports problems as
// data). An exception that escapes it all the same (std::bad_alloc) is
// caught on the pool thread and handed over as the `failure` value, so that
// nothing unwinds through Qt's frames.
//
//   BackgroundResult<Estimates> estimates(this, [this](const Estimates& e) { … show e … });
//   estimates.Start([inputs](std::stop_token stop) { return ComputeEstimates(inputs, stop); },
//                   Estimates{OutOfMemory{}});
//   estimates.Busy();  // true until the newest generation has delivered
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace parcyl::project {

// The threads the jobs run on: a pool of their own, one thread for each
// core but one, which is left to the interface thread. Not Qt's global pool, which Qt's own raster painting uses for its
// helper threads and waits for: a long job there would hold up painting.
QThreadPool& JobPool();

// The pool of the full-wave solve: one thread of its own, so that the
// short parts never queue behind a solve of seconds. The solve itself
// spreads over every core (its fill's threads and OpenBLAS's, as
// SolveFullWave's `threads`): while it runs, the short jobs and the
// interface thread share the cores with it, and the system's scheduler
// gives each its turn (they are short, and the interface thread is mostly
// idle).
QThreadPool& FullWavePool();

template <typename Result>
class BackgroundResult {
 public:
  // Takes the result: it is moved out of the job, never copied.
  using Deliver = std::function<void(Result&&)>;
  using Work = std::function<Result(std::stop_token)>;

  BackgroundResult(QObject* context, Deliver deliver, QThreadPool& pool = JobPool())
      : context_(context), deliver_(std::move(deliver)), pool_(pool) {}
  ~BackgroundResult() {
    if (stop_) stop_->request_stop();
  }
  BackgroundResult(const BackgroundResult&) = delete;
  BackgroundResult& operator=(const BackgroundResult&) = delete;

  void Start(Work work, Result failure) {
    if (stop_) stop_->request_stop();
    stop_.emplace();
    const std::uint64_t generation = ++generation_;
    busy_ = true;
    auto future = QtConcurrent::run(
        &pool_, [work = std::move(work), failure = std::move(failure), stop = stop_->get_token()]() -> Result {
          try {
            return work(stop);
          } catch (...) {
            return failure;
          }
        });
    auto* watcher = new QFutureWatcher<Result>(context_);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context_, [this, watcher, generation] {
      watcher->deleteLater();
      if (generation != generation_) return;  // superseded by a newer edit
      busy_ = false;
      deliver_(watcher->future().takeResult());
    });
    watcher->setFuture(future);
  }

  // Stops the running job, if any, and drops its result.
  void Cancel() {
    if (stop_) stop_->request_stop();
    ++generation_;
    busy_ = false;
  }

  bool Busy() const { return busy_; }
  std::uint64_t Generation() const { return generation_; }

 private:
  QObject* context_;
  Deliver deliver_;
  QThreadPool& pool_;
  std::optional<std::stop_source> stop_;
  std::uint64_t generation_ = 0;
  bool busy_ = false;
};

}  // namespace parcyl::project
