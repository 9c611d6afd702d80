// parcyl-calc's subcommands beside the calculation itself:
//   design    the reflector's figures and estimates, for people or as JSON
//   profile   the profile table as CSV
//   pattern   a radiation pattern as CSV
//   fit       the parabola that fits depths measured on a built reflector
//   template  the 1:1 rib template as PDF, SVG or DXF
// Each takes its arguments after the subcommand's name, writes its
// standard output and standard error into `out` and `err`, and returns the
// exit status: 0 done, 1 values or data that cannot be used (err says which
// and why), 2 a usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parcyl::cli {

inline constexpr int kDone = 0;
inline constexpr int kUnusable = 1;
inline constexpr int kUsageError = 2;

struct SubcommandOutput {
  std::string out;
  std::string err;
};

using SubcommandMain = int (*)(const std::vector<std::string>& arguments, SubcommandOutput& output);

struct Subcommand {
  std::string_view name;
  std::string_view usage;
  SubcommandMain main;
};

int DesignMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int ProfileMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int PatternMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int FitMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int TemplateMain(const std::vector<std::string>& arguments, SubcommandOutput& output);

inline constexpr Subcommand kSubcommands[] = {
    {"design", "parcyl-calc design [--mark C] [--edge-taper DB] [--json] [--] D W f", DesignMain},
    {"profile", "parcyl-calc profile [--mark C] [--step MM] [--] D W f", ProfileMain},
    {"pattern", "parcyl-calc pattern [--mark C] [--edge-taper DB] [--plane profile|width] [--step DEG] [--] D W f",
     PatternMain},
    {"fit", "parcyl-calc fit [--frequency MHZ] [--json] [FILE|-]", FitMain},
    {"template",
     "parcyl-calc template --output FILE|- [--format pdf|svg|dxf] [--paper a4|a3|letter|legal] [--thickness MM] "
     "[--rib-depth MM] [--mark C] [--] D W f",
     TemplateMain},
};

// The subcommand named by the first argument, or none.
const Subcommand* FindSubcommand(std::string_view name);

}  // namespace parcyl::cli
