// D, W and f of a subcommand, read exactly as the window reads its fields
// (the decimal mark of the locale or --mark), and the focal length and
// depth of the window's own run on them, or the focal length the builder
// chose with --focal-length MM or --f-over-d X (project::ChosenReflector)
// and the depth H = D²/16F of the same parabola. With --project FILE the
// run and the focal choice are the design file's (project_option.h), and
// a focal option given still overrides the file's choice:
//
//   design 1000 2000 1296                -> F = 363.636 mm, H = 171.875 mm (the run's)
//   design --f-over-d 0.5 1000 2000 1296 -> F = 500 mm, H = 125 mm
//   design --focal-length 250 1000 2000 1296 -> F = 250 mm, H = 250 mm
//   design --project dish.parcyl         -> the file's run and focal choice
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parcyl/design/geometry.h"
#include "parcyl/project/design_inputs.h"
#include "subcommands/project_option.h"
#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

// The run and the focal choice, with the other settings of the file (or
// of a new design), once the run and the chosen reflector pass the
// figures' checks; or why not: the run's error dialog text ("'abc' is not
// a valid floating point value."), the prompt for an empty value, a focal
// option's text or range ("--f-over-d = 2000 is not between 0.001 and
// 1000"), a value of the file, or the first value outside what the design
// figures accept.
std::variant<project::DesignInputs, std::string> ReadDesignInputs(const SubcommandArguments& arguments,
                                                                  const std::optional<ProjectFile>& project);

// The chosen reflector of ReadDesignInputs, or why it cannot be had.
std::variant<design::ReflectorInputs, std::string> ReadReflector(const SubcommandArguments& arguments,
                                                                 const std::optional<ProjectFile>& project = {});

}  // namespace parcyl::cli
