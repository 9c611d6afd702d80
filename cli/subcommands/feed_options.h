// The feed of a subcommand: the design's feed settings (the file's, or a
// new design's dipole-screen without a file) with the feed options laid
// over them, each refused where it would be ignored:
//
//   --feed WORD                 the model (kFeedModelNames);
//   --edge-taper DB             cos-q alone;
//   --screen-width, --screen-spacing
//                               dipole-screen, or any feed when the
//                               full-wave model runs (it solves the
//                               dipole-screen feed);
//   --corner-angle, --corner-side
//                               corner alone;
//   --slot-width                slot alone;
//   --polarization WORD         the feed's (kPolarizationNames); along is
//                               refused with the slot, always across;
//                               crossed, both rows of a dipole feed
//                               (project/crossed_feed.h), in design and
//                               project alone (a file's crossed feed is
//                               its first row, E along, elsewhere);
//   --feed-file FILE            the measured pattern (gives --feed
//                               measured; any other --feed with it is a
//                               usage error), read whole and checked at
//                               the design's frequency, its phase
//                               reference the file's (the focal line
//                               without a file); a subcommand that reads
//                               the pattern needs it (or the file's rows)
//                               for --feed measured;
//   --struts N, --strut-stations N, --strut-width MM, --struts-from WORD
//                               the struts, every feed.
//
//   parcyl-calc design --feed corner --screen-width 100 ...
//     -> usage error: "--screen-width is the dipole-screen feed's size; the feed here is corner"
//   parcyl-calc design --feed measured 1000 2000 1420   (no file's rows)
//     -> "--feed measured needs the pattern: give --feed-file FILE"
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parcyl/project/design_inputs.h"
#include "subcommands/project_option.h"
#include "subcommands/solver_choice.h"
#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

// What the subcommand does with the feed.
struct FeedUse {
  bool full_wave = false;      // it solves the trough in full wave
  bool reads_pattern = true;   // it computes with the feed's pattern (feed builds one)
  bool crosses = false;        // it takes a crossed feed's two rows (design, project)
};

// `inputs` (ReadDesignInputs) with the feed of the options, or why not.
std::variant<project::DesignInputs, OptionRefusal> ReadFeedOptions(const SubcommandArguments& arguments,
                                                                   project::DesignInputs inputs, FeedUse use);

// design's and pattern's design: ReadDesignInputs, the feed's options
// (`crosses` as FeedUse's), and the feed held to what `solver` solves
// (CheckFullWaveFeed).
std::variant<project::DesignInputs, OptionRefusal> ReadDesignWithFeed(const SubcommandArguments& arguments,
                                                                      const std::optional<ProjectFile>& design_file,
                                                                      Solver solver, bool crosses);

}  // namespace parcyl::cli
