// A subcommand's refusal as a table row: its arguments, its status and the
// words its message holds; nothing on standard output.
//
//   ExpectRefused({{"design", "--struts", "2", "1000", "2000", "1420"}, 2, "needs their width"});
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/invoke_subcommand.h"

namespace parcyl::cli {

struct Refusal {
  Args arguments;
  int status;
  const char* message;
};

inline void ExpectRefused(const Refusal& refusal) {
  std::string what;
  for (const std::string& argument : refusal.arguments) what += argument + " ";
  SCOPED_TRACE(what);
  const Ran ran = InvokeSubcommand(refusal.arguments);
  EXPECT_EQ(ran.status, refusal.status);
  EXPECT_EQ(ran.out, "");
  EXPECT_NE(ran.err.find(refusal.message), std::string::npos) << ran.err;
}

}  // namespace parcyl::cli
