// parcyl-calc fit: the parabola that fits depths measured under a
// straightedge, read as CSV (position_mm,depth_mm) from a file or standard
// input.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "parcyl/design/fit_csv.h"
#include "parcyl/design/reflector_fit.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "fit";

std::optional<std::string> ReadAll(const std::string& path) {
  if (path == "-") {
    std::string text;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    if (std::ferror(stdin)) return std::nullopt;
    return text;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Text(const design::ReflectorFit& fit, std::size_t points) {
  std::string out;
  out += "Points                        " + std::to_string(points) + "\n";
  out += "Focal length F                " + FixedText(fit.focal_length_mm, 1) + " mm\n";
  out += "Vertex position               " + FixedText(fit.vertex_position_mm, 1) + " mm along the straightedge\n";
  out += "Vertex depth                  " + FixedText(fit.vertex_depth_mm, 1) + " mm\n";
  out += "RMS deviation                 " + FixedText(fit.rms_deviation_mm, 2) + " mm\n";
  out += "Largest deviation             " + FixedText(fit.largest_deviation_mm, 2) + " mm at point " +
         std::to_string(fit.largest_deviation_point + 1) + "\n";
  if (fit.ruze_loss_db) out += "Ruze loss                     " + FixedText(*fit.ruze_loss_db, 2) + " dB\n";
  out += "Feed                          on the axis, " + FixedText(fit.focal_length_mm, 1) +
         " mm above the fitted vertex\n";
  return out;
}

}  // namespace

int FitMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  SubcommandSyntax syntax{{"--json"}, {"--frequency"}, 0, 1};
  const auto args = StartSubcommand(arguments, syntax, kName, output);
  if (!args) return kUsageError;
  design::FitOptions options;
  if (args->Option("--frequency")) {
    const auto frequency = NumberOption(*args, "--frequency", 0, kName, output);
    if (!frequency) return kUnusable;
    if (!(*frequency > 0 && std::isfinite(*frequency))) {
      return Fail(output, kName, "the frequency --frequency = " + ShortestText(*frequency) + " MHz is not above 0",
                  kUnusable);
    }
    options.frequency_mhz = *frequency;
  }
  const std::string path = args->values.empty() ? "-" : args->values[0];
  const auto text = ReadAll(path);
  if (!text) return Fail(output, kName, "cannot read " + (path == "-" ? "standard input" : path), kUnusable);
  const auto points = design::ReadDepthCsv(*text);
  if (const auto* error = std::get_if<design::FitError>(&points)) {
    return Fail(output, kName, ProblemText(*error), kUnusable);
  }
  const auto& list = std::get<std::vector<design::DepthPoint>>(points);
  const auto fit = design::FitReflector(list, options);
  if (const auto* error = std::get_if<design::FitError>(&fit)) {
    return Fail(output, kName, ProblemText(*error), kUnusable);
  }
  const auto& f = std::get<design::ReflectorFit>(fit);
  if (!args->Has("--json")) {
    output.out = Text(f, list.size());
    return kDone;
  }
  nlohmann::ordered_json j;
  j["points"] = list.size();
  j["focal_length_mm"] = f.focal_length_mm;
  j["vertex_position_mm"] = f.vertex_position_mm;
  j["vertex_depth_mm"] = f.vertex_depth_mm;
  j["rms_deviation_mm"] = f.rms_deviation_mm;
  j["max_deviation_mm"] = f.largest_deviation_mm;
  if (f.ruze_loss_db) j["ruze_loss_db"] = *f.ruze_loss_db;
  output.out = j.dump(2) + "\n";
  return kDone;
}

}  // namespace parcyl::cli
