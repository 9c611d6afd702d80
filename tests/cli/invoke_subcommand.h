// Runs a subcommand in process, as parcyl-calc's main() would, and keeps
// its status and both streams.
//
//   const Ran ran = InvokeSubcommand({"design", "--json", "1000", "2000", "1296"});
//   ran.status  // 0
#pragma once

#include <string>
#include <vector>

#include "subcommands/subcommands.h"

namespace parcyl::cli {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

using Args = std::vector<std::string>;

// a, then b: a subcommand's arguments put together from their parts.
inline Args Joined(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// arguments[0] is the subcommand's name.
inline Ran InvokeSubcommand(const std::vector<std::string>& arguments) {
  const Subcommand* subcommand = FindSubcommand(arguments.at(0));
  SubcommandOutput output;
  const int status = subcommand->main({arguments.begin() + 1, arguments.end()}, output);
  return {status, output.out, output.err};
}

}  // namespace parcyl::cli
