// The x87 unit's and SSE's settings and flags, and the scope that loads the
// calculation's settings around a run. x86-64 only: fpu_env.h gives these
// as the calculation's floating-point environment there, and the tests and
// fuzzers use the words directly to play a caller with other settings.
//
// x87 control word 0x037F: every exception masked, 64-bit significand,
// rounding to nearest; MXCSR 0x1F80, masked and to nearest. The errors of the
// calculation are found by testing each operation's result (checked_ext.h),
// never by traps: a trap would need a signal handler, and no C++ exception
// may be thrown from one.
#pragma once

#include <cstdint>

namespace parcyl {

inline constexpr std::uint16_t kCalculationX87ControlWord = 0x037F;
inline constexpr std::uint32_t kCalculationMxcsr = 0x1F80;

// Invalid, denormal, zero divide, overflow, underflow, precision: the same
// six bits in the x87 status word and in MXCSR. <cfenv>'s FE_ALL_EXCEPT
// leaves out the denormal flag, so the words are read directly.
inline constexpr std::uint16_t kX87ExceptionFlags = 0x3F;
inline constexpr std::uint32_t kMxcsrExceptionFlags = 0x3F;
// The x87 exception flags with the stack fault and the error summary: what
// clearing the flags leaves at zero.
inline constexpr std::uint16_t kX87StatusFlags = 0xFF;

// The status word and MXCSR are read inline: a number text checks them on
// every return, and a call would cost as much as the two reads.
inline std::uint16_t X87StatusWord() {
  std::uint16_t word;
  asm volatile("fnstsw %0" : "=a"(word));
  return word;
}
inline std::uint32_t Mxcsr() {
  std::uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word));
  return word;
}

std::uint16_t X87ControlWord();
void SetX87ControlWord(std::uint16_t word);
void SetMxcsr(std::uint32_t word);

// Clears the exception flags of the x87 unit and of SSE.
void ClearX87ExceptionFlags();

namespace x87_env_detail {
// Whether an X87Scope is open on this thread: one opened inside it has
// nothing to load and leaves the flags to the outer one.
extern thread_local constinit bool t_scope_open;
}  // namespace x87_env_detail

// The same, unless an X87Scope is open on this thread: its end clears them.
inline void ClearX87ExceptionFlagsOutsideScopes() {
  if (x87_env_detail::t_scope_open) return;
  if ((X87StatusWord() & kX87StatusFlags) != 0 || (Mxcsr() & kMxcsrExceptionFlags) != 0) ClearX87ExceptionFlags();
}

// Loads the calculation's settings for the whole thread and clears the
// exception flags.
void LoadX87CalculationSettings();

// Runs a block under the calculation's settings. On every way out, also by an
// exception, the caller's settings come back and the exception flags are
// clear. Cheap: the two control words are saved and loaded only when they
// differ, and the flags are cleared only when set.
//
// A scope opened while another is open on the same thread does nothing: the
// outer one has loaded the settings already and clears the flags when it
// ends. So the steps of a run cost only their arithmetic, and the flags they
// raise stay set until the run ends; no step of a run reads them, every
// error being found by its result.
class X87Scope {
 public:
  X87Scope();
  ~X87Scope();
  X87Scope(const X87Scope&) = delete;
  X87Scope& operator=(const X87Scope&) = delete;

 private:
  bool outermost_;
  std::uint16_t saved_x87_ = 0;
  std::uint32_t saved_mxcsr_ = 0;
};

}  // namespace parcyl
