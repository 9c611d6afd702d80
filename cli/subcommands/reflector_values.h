// D, W and f of a subcommand, read exactly as the window reads its fields
// (the decimal mark of the locale or --mark), and the focal length and
// depth of the window's own run on them, or the focal length the builder
// chose with --focal-length MM or --f-over-d X (project::ChosenReflector)
// and the depth H = D²/16F of the same parabola:
//
//   design 1000 2000 1296                -> F = 363.636 mm, H = 171.875 mm (the run's)
//   design --f-over-d 0.5 1000 2000 1296 -> F = 500 mm, H = 125 mm
//   design --focal-length 250 1000 2000 1296 -> F = 250 mm, H = 250 mm
#pragma once

#include <string>
#include <variant>

#include "parcyl/design/geometry.h"
#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

// The reflector, or why it cannot be had: the run's error dialog text
// ("'abc' is not a valid floating point value."), the prompt for an empty
// value, a focal option's text or range ("--f-over-d = 2000 is not between
// 0.001 and 1000"), or the first value outside what the design figures
// accept.
std::variant<design::ReflectorInputs, std::string> ReadReflector(const SubcommandArguments& arguments);

}  // namespace parcyl::cli
