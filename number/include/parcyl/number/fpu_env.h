// The floating-point environment that the calculation runs in.
//
// On the x87 unit a result depends on the unit's control word (precision
// and rounding), so a run loads the calculation's settings and gives the
// caller's back (x87_env.h: every exception masked, 64-bit significand, to
// nearest). SoftExtended's integer arithmetic depends on no such setting
// and raises no flag, so there the same names do nothing. Both extended
// headers define them (extended.h chooses), for code that must not know
// which path it runs on:
//
//   FpuScope                       a block under the calculation's settings;
//                                  the caller's come back on every way out,
//                                  with no exception flag left set
//   LoadCalculationFpuSettings()   the settings for the whole thread, once,
//                                  at a front end's start
//   ClearFpuExceptionFlags()       clears the exception flags
//   ClearFpuExceptionFlagsOutsideScopes()
//                                  the same unless a scope is open on this
//                                  thread (whose end clears them)
//
// The errors of the calculation are found by testing each operation's
// result (checked_ext.h), never by traps: a trap would need a signal
// handler, and no C++ exception may be thrown from one.
#pragma once

#include "parcyl/number/extended.h"
