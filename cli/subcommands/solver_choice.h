// --solver and the full-wave options of design and pattern: which models
// run, and the trough and feed the full-wave model solves
// (design/trough_fullwave.h).
//
//   design --solver both --screen-width 120 1000 2000 1420
//     -> kBoth; the trough D = 1000, W = 2000, f = 1420, the run's F,
//        s = lambda/4 = 52.8 mm, b = 120 mm, 20 segments per wavelength
//   design --screen-width 120 1000 2000 1420
//     -> "--screen-width is an option of the full-wave model: give it with
//        --solver full-wave or both" (status 2: it would be ignored)
//   design --solver full-wave --feed slot 1000 2000 1420
//     -> "the full-wave model solves the dipole-screen feed; --feed slot
//        has physical optics alone (--solver po)" (status 2)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "parcyl/design/geometry.h"
#include "parcyl/design/trough_fullwave.h"
#include "parcyl/project/design_inputs.h"
#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

enum class Solver { kPhysicalOptics, kFullWave, kBoth };

// "po", "full-wave", "both": the words of --solver.
std::string_view SolverWord(Solver solver);
inline bool RunsPhysicalOptics(Solver solver) { return solver != Solver::kFullWave; }
inline bool RunsFullWave(Solver solver) { return solver != Solver::kPhysicalOptics; }

struct OptionRefusal {
  std::string message;
  int status = 0;  // kUsageError or kUnusable (subcommands.h)
};

// "along", "across": the words of --polarization.
std::string_view PolarizationWord(design::FieldPolarization polarization);

// From the options alone, before any value is read: the solver, or a
// usage error for a full-wave option with po.
std::variant<Solver, OptionRefusal> ReadSolver(const SubcommandArguments& arguments);

// The one place that says which model takes which feed. Physical optics
// takes every feed in either polarisation (trough_po.h: TMz, or TEz for a
// feed across and the slot). The full-wave model solves the dipole-screen
// feed, along or across. With --solver full-wave the design's feed must be
// it; with both, physical optics may
// take the cos-q reference beside it (today's model against the feed most
// builders make). Any other feed is a usage error, named.
std::optional<OptionRefusal> CheckFullWaveFeed(Solver solver, project::FeedModel model);


// The full-wave model's inputs: the reflector's D, W, f and F, the
// design's dipole-screen sizes (λ/2 and λ/4 where unset) and its
// polarisation, --segments-per-wavelength. Their ranges are the solver's (SolveTrough
// refuses them, problem_text.h says why); here only a text that is no
// number, and --convergence with more than half the largest segments per
// wavelength, are refused.
std::variant<design::TroughFullWaveInputs, OptionRefusal> ReadTroughInputs(const SubcommandArguments& arguments,
                                                                           const design::ReflectorInputs& reflector,
                                                                           const project::FeedSettings& feed);

}  // namespace parcyl::cli
