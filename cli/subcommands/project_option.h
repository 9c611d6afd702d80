// --project FILE: the design file (project/design_file.h) a subcommand
// works on instead of D W f, read whole, and one line of English for each
// of its problems, naming the file and what is wrong:
//
//   parcyl-calc design --project new.parcyl
//     -> "the design file 'new.parcyl' is of version 5; this parcyl-calc reads versions up to 4"
//   parcyl-calc profile --project dish.parcyl   ("width_mm": "2000")
//     -> "the design file 'dish.parcyl': run.width_mm holds no usable value"
//   parcyl-calc template --output rib.svg --project new.parcyl   (no run yet)
//     -> "the design file 'new.parcyl' holds no run of D W f; ..."
//
// Each option given on the command line overrides the file's value; the
// file's values stand in for the defaults of the options it does not give.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parcyl/project/design_file.h"
#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

struct ProjectFile {
  std::string path;  // as given, for the messages
  project::DesignFile file;
};

std::string DesignFileProblemText(const std::string& path, const project::DesignFileProblem& problem);

// "the design file 'dish.parcyl': " + what: a value of the file that the
// figures refuse.
std::string InDesignFile(const std::string& path, const std::string& what);

enum class RunNeeded { kYes, kNo };

// The file of --project, none without the option, or why it cannot be
// used: a problem of the file, or no run where the run is needed.
std::variant<std::optional<ProjectFile>, std::string> ReadProjectOption(const SubcommandArguments& arguments,
                                                                        RunNeeded needed);

// The settings the options fall back to: the file's, or those of a new
// design (input_ranges.h, the option table's defaults) without a file.
project::DesignInputs FallbackSettings(const std::optional<ProjectFile>& project);

}  // namespace parcyl::cli
