// The floating-point environment around the calculation: what a run and a
// number text load, and what they hand back to their caller.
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
// On x86-64 these are the x87 unit's and SSE's (x87_env.h): every
// exception masked, a 64-bit significand, rounding to nearest. The x87
// path's results depend on them; SoftExtended's do not, and there the
// scope still keeps the contract that the caller's settings come back with
// no flag set. Other processors have no x87 unit and run SoftExtended,
// which reads no setting and raises no flag: nothing is loaded, and the
// flags are cleared through <cfenv>, so that the contract holds there too.
//
// The errors of the calculation are found by testing each operation's
// result (checked_ext.h), never by traps: a trap would need a signal
// handler, and no C++ exception may be thrown from one.
#pragma once

#if defined(__x86_64__)

#include "parcyl/number/x87_env.h"

namespace parcyl {

using FpuScope = X87Scope;
inline void LoadCalculationFpuSettings() { LoadX87CalculationSettings(); }
inline void ClearFpuExceptionFlags() { ClearX87ExceptionFlags(); }
inline void ClearFpuExceptionFlagsOutsideScopes() { ClearX87ExceptionFlagsOutsideScopes(); }

}  // namespace parcyl

#else

#include <cfenv>

namespace parcyl {

inline void ClearFpuExceptionFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
// Clearing early changes nothing: no step of a run reads the flags.
inline void ClearFpuExceptionFlagsOutsideScopes() { ClearFpuExceptionFlags(); }
inline void LoadCalculationFpuSettings() { ClearFpuExceptionFlags(); }

class FpuScope {
 public:
  FpuScope() {}  // NOLINT(modernize-use-equals-default): a scope alone in a block is no unused variable
  ~FpuScope() { ClearFpuExceptionFlags(); }
  FpuScope(const FpuScope&) = delete;
  FpuScope& operator=(const FpuScope&) = delete;
};

}  // namespace parcyl

#endif
