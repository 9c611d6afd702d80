/*
 * Times the rib template's two outputs with Google Benchmark: the profile table of a 1000 mm
 * reflector rendered as CSV, and the tiled PDF of a 3000 mm reflector written to a temporary file.
 * RegisterTemplateBenchmarks adds both under fixed names, and PrintTemplateSummary looks up those
 * same names in the reporter's figures, so the names in both places must match.
 */
#include "template_bench.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <string>

#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/drawing/template_files.h"
#include "parcyl/files/whole_file.h"

namespace parcyl::bench {
namespace {

constexpr double kCsvGoalSeconds = 50e-3;
constexpr double kPdfGoalSeconds = 300e-3;

// F = 4D/11 and H = D²/(16F); for D = 1000 that gives F = 363.63... and H = 171.875.
design::ReflectorInputs Reflector(double d) {
  const double f = 4 * d / 11;
  return {d, 2000, 1296, f, d * d / (16 * f)};
}

void ProfileCsv(benchmark::State& state) {
  const design::ReflectorInputs in = Reflector(1000);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto table = design::MakeProfileTable(in, 0.01);
    std::string csv;
    design::AppendProfileCsv(csv, std::get<std::vector<design::ProfileRow>>(table));
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  // Each iteration builds the same table, so the last size stands for all of them.
  state.counters["bytes"] = static_cast<double>(bytes);
}

void TemplatePdf(benchmark::State& state) {
  // The pages need a QGuiApplication; without a display, the offscreen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static so that only one application is ever made, and its argc and argv stay valid for as long
  // as it lives, as Qt requires.
  static int argc = 1;
  static char name[] = "parcyl_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  benchmark::DoNotOptimize(application);

  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("rib.pdf")).toStdString();
  const QLocale russian(QLocale::Russian);
  for (auto _ : state) {
    const auto drawing = drawing::MakeRibDrawing({Reflector(3000), 2, 30});
    const auto pdf = drawing::TemplatePdf(std::get<drawing::RibDrawing>(drawing), drawing::Paper::A4, russian);
    const auto* bytes = std::get_if<QByteArray>(&pdf);
    // A PDF step that gave no bytes, or a true result from WriteWholeFile, counts as a failure.
    if (bytes == nullptr ||
        files::WriteWholeFile(path, {bytes->constData(), static_cast<std::size_t>(bytes->size())})) {
      state.SkipWithError("the PDF was not written");
    }
  }
}

}  // namespace

void RegisterTemplateBenchmarks() {
  benchmark::RegisterBenchmark("template/profile-csv-100001-rows", ProfileCsv)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("template/pdf-D3000-A4", TemplatePdf)->Unit(benchmark::kMillisecond);
}

void PrintTemplateSummary(const FigureReporter& figures, std::ostream& out) {
  out << "The rib template, time per output\n";
  PrintGoalRow(out, "profile CSV, 100,001 rows", figures, "template/profile-csv-100001-rows", kCsvGoalSeconds);
  PrintGoalRow(out, "PDF template, D = 3000 mm on A4, 86 pages", figures, "template/pdf-D3000-A4", kPdfGoalSeconds);
  out << '\n';
}

}  // namespace parcyl::bench
