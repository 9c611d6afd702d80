// parcyl's benchmarks: Google Benchmark's own table first, then every figure
// of ours beside its peer from the same invocation, against its goal.
//
//   build-bench/bench/parcyl_bench                        everything
//   build-bench/bench/parcyl_bench --benchmark_filter=parse   one group
// Google Benchmark's flags all apply; ./benchmark passes --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include <clocale>
#include <iostream>
#include <optional>
#include <string>

#include "calculation_bench.h"
#include "design_bench.h"
#include "figures.h"
#include "fit_bench.h"
#include "fullwave_bench.h"
#include "hankel_bench.h"
#include "number_text_bench.h"
#include "po_bench.h"
#ifdef PARCYL_BENCH_TEMPLATES
#include "template_bench.h"
#endif
#ifdef PARCYL_BENCH_DESIGN_FILES
#include "design_file_bench.h"
#endif
#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/fpu_env.h"

int main(int argc, char** argv) {
  // As the window runs: the calculation's floating-point settings and a
  // comma as the mark. The C library's peers run in the C locale.
  parcyl::LoadCalculationFpuSettings();
  parcyl::ReadDecimalMark([] { return std::optional<std::string>(","); });
  std::setlocale(LC_ALL, "C");

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  parcyl::bench::RegisterNumberTextBenchmarks();
  parcyl::bench::RegisterCalculationBenchmarks();
  parcyl::bench::RegisterDesignBenchmarks();
  parcyl::bench::RegisterFitBenchmarks();
  parcyl::bench::RegisterFullWaveBenchmarks();
  parcyl::bench::RegisterHankelBenchmarks();
  parcyl::bench::RegisterPoBenchmarks();
#ifdef PARCYL_BENCH_TEMPLATES
  parcyl::bench::RegisterTemplateBenchmarks();
#endif
#ifdef PARCYL_BENCH_DESIGN_FILES
  parcyl::bench::RegisterDesignFileBenchmarks();
#endif

  parcyl::bench::FigureReporter figures;
  benchmark::RunSpecifiedBenchmarks(&figures);
  benchmark::Shutdown();

  std::cout << "\nparcyl against its peers: medians of the repetitions, CPU time\n"
            << "Extended: "
#if defined(PARCYL_PORTABLE_EXTENDED) && PARCYL_PORTABLE_EXTENDED
            << "SoftExtended, integer arithmetic (PARCYL_PORTABLE_EXTENDED=ON)"
#else
            << "long double on the x87 unit"
#endif
            << "\n\n";
  parcyl::bench::PrintNumberTextSummary(figures, std::cout);
  parcyl::bench::PrintCalculationSummary(figures, std::cout);
  parcyl::bench::PrintDesignSummary(figures, std::cout);
  parcyl::bench::PrintFitSummary(figures, std::cout);
  parcyl::bench::PrintFullWaveSummary(figures, std::cout);
  parcyl::bench::PrintHankelSummary(figures, std::cout);
  parcyl::bench::PrintPoSummary(figures, std::cout);
#ifdef PARCYL_BENCH_TEMPLATES
  parcyl::bench::PrintTemplateSummary(figures, std::cout);
#endif
#ifdef PARCYL_BENCH_DESIGN_FILES
  parcyl::bench::PrintDesignFileSummary(figures, std::cout);
#endif
  return 0;
}
