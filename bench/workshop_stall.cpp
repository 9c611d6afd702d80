// The workshop window's longest stall of the interface thread, measured
// from outside it: a watcher thread posts an event to the interface thread
// every 2 ms and times how long each takes to be handled, while the window
// works through a scripted sequence of edits at the largest size the
// estimates accept, and then opens 10^6 measured points. Goal: no stall
// over 50 ms.
//
//   build-bench/bench/parcyl_workshop_stall      (./benchmark workshop)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "parcyl/calc/calculation.h"
#include "workshop/path_chooser.h"
#include "workshop/workshop_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Posts one event at a time and keeps the longest wait for it.
class StallWatch {
 public:
  StallWatch() : thread_([this] { Watch(); }) {}
  ~StallWatch() {
    done_ = true;
    thread_.join();
  }
  double WorstMs() const { return static_cast<double>(worst_us_.load()) / 1000.0; }
  void Reset() { worst_us_ = 0; }

 private:
  void Watch() {
    while (!done_) {
      const auto posted = Clock::now();
      std::atomic<bool> handled = false;
      QMetaObject::invokeMethod(
          qApp,
          [&, posted] {
            const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - posted);
            long long worst = worst_us_.load();
            while (waited.count() > worst && !worst_us_.compare_exchange_weak(worst, waited.count())) {
            }
            handled = true;
          },
          Qt::QueuedConnection);
      while (!handled && !done_) std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::atomic<bool> done_ = false;
  std::atomic<long long> worst_us_ = 0;
  std::thread thread_;
};

class OpenFrom : public parcyl::workshop::PathChooser {
 public:
  explicit OpenFrom(QString path) : path_(std::move(path)) {}
  QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseOpenPath(QWidget*, const QString&, const QString&) override { return path_; }

 private:
  QString path_;
};

parcyl::CalculationResult Run(double d, double w, double f) {
  parcyl::CalculationResult run;
  run.outcome = parcyl::RunOutcome::kCompleted;
  run.reached = parcyl::RunStage::kTable;
  run.aperture = d;
  run.width = w;
  run.frequency = f;
  run.focal_length = 4 * d / 11;
  run.depth = d * d / (16 * run.focal_length);
  run.directivity = 1;
  return run;
}

// Runs the event loop until the document has every part, and the pool is idle.
void Settle(parcyl::workshop::WorkshopWindow& window) {
  const auto& document = window.Document();
  for (;;) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    bool busy = false;
    for (auto part : {parcyl::project::Part::kProfile, parcyl::project::Part::kEstimates,
                      parcyl::project::Part::kTemplate, parcyl::project::Part::kFit}) {
      busy = busy || document.PartBusy(part);
    }
    if (!busy && parcyl::project::JobPool().activeThreadCount() == 0) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  // 10^6 points of a reflector of F = 400 across 1000 mm, with a point as
  // the decimal mark.
  QTemporaryDir folder;
  const QString points = folder.filePath(QStringLiteral("points.csv"));
  {
    QFile file(points);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write("position_mm,depth_mm\n");
    for (int i = 0; i < 1'000'000; ++i) {
      const double u = 1000.0 * i / 999'999;
      file.write(QByteArray::number(u, 'f', 4) + ',' + QByteArray::number(156.25 - (u - 500) * (u - 500) / 1600, 'f', 4) + '\n');
    }
  }
  OpenFrom chooser(points);

  parcyl::workshop::WorkshopWindow window;
  window.SetPathChooser(chooser);
  window.show();
  StallWatch watch;

  struct Step {
    const char* what;
    std::function<void()> act;
  };
  auto* taper = window.findChild<QDoubleSpinBox*>(QStringLiteral("taperSpin"));
  auto* open = window.findChild<QPushButton*>(QStringLiteral("openCsvButton"));
  const std::vector<Step> steps = {
      {"a run at 10,000 wavelengths (D = W = 100 m, 29979 MHz)",
       [&] { window.ShowRun(Run(100'000, 100'000, 29979)); }},
      {"five taper steps", [&] {
         for (int i = 1; i <= 5; ++i) taper->setValue(10 + i);
       }},
      {"a run of D = 50 m at 10 GHz", [&] { window.ShowRun(Run(50'000, 50'000, 10'000)); }},
      {"opening 10^6 measured points", [&] { open->click(); }},
  };
  double worst = 0;
  std::printf("The workshop's longest stall of the interface thread (goal: at most 50 ms)\n");
  for (const Step& step : steps) {
    watch.Reset();
    QElapsedTimer timer;
    timer.start();
    step.act();
    Settle(window);
    std::printf("  %-58s %8.1f ms   (done in %.2f s)\n", step.what, watch.WorstMs(), static_cast<double>(timer.elapsed()) / 1000.0);
    worst = std::max(worst, watch.WorstMs());
  }
  std::printf("  %-58s %8.1f ms\n", "worst", worst);
  return 0;
}
