// D, W and f of a subcommand, read exactly as the window reads its fields
// (the decimal mark of the locale or --mark), and the focal length and
// depth of the window's own run on them: the design figures use the run's
// stored F and H, not fresh ones.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parcyl/design/geometry.h"

namespace parcyl::cli {

// The reflector, or why it cannot be had: the run's error dialog text
// ("'abc' is not a valid floating point value."), the prompt for an empty
// value, or the first value outside what the design figures accept.
std::variant<design::ReflectorInputs, std::string> ReadReflector(const std::vector<std::string>& values);

// An option's number, read like the values: "--step 0,5" under a comma.
// `name` words the message: "--step: '5mm' is not a valid floating point value."
std::variant<double, std::string> ReadNumberOption(const std::string& name, const std::string& text);

}  // namespace parcyl::cli
