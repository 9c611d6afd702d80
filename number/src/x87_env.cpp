/*
 * Reads and loads the x87 control word and the SSE MXCSR register, and holds both at the
 * calculation's settings while an X87Scope lives. A thread-local flag marks a scope as open, so
 * only the outermost scope on a thread saves the caller's words and loads the calculation's. When
 * that scope is destroyed it clears pending exception flags before restoring the saved words;
 * nested scopes change nothing.
 */
#include "parcyl/number/x87_env.h"

namespace parcyl {

thread_local constinit bool x87_env_detail::t_scope_open = false;

using x87_env_detail::t_scope_open;

std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

void SetMxcsr(std::uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }

void ClearX87ExceptionFlags() {
  // fnclex takes as long as a short conversion; reading the status word
  // first costs a fraction of that, and most conversions raise nothing.
  if (X87StatusWord() & kX87StatusFlags) asm volatile("fnclex");
  const std::uint32_t mxcsr = Mxcsr();
  if (mxcsr & kMxcsrExceptionFlags) SetMxcsr(mxcsr & ~kMxcsrExceptionFlags);
}

void LoadX87CalculationSettings() {
  // fninit resets the whole x87 unit before the calculation's control word replaces its default
  // one.
  asm volatile("fninit");
  SetX87ControlWord(kCalculationX87ControlWord);
  SetMxcsr(kCalculationMxcsr);
}

X87Scope::X87Scope() : outermost_(!t_scope_open) {
  if (!outermost_) return;
  t_scope_open = true;
  saved_x87_ = X87ControlWord();
  // Exception flags are dropped from the saved copy, so flags already raised neither defeat the
  // comparison below nor come back on restore.
  saved_mxcsr_ = Mxcsr() & ~kMxcsrExceptionFlags;
  if (saved_x87_ != kCalculationX87ControlWord) SetX87ControlWord(kCalculationX87ControlWord);
  if (saved_mxcsr_ != kCalculationMxcsr) SetMxcsr(kCalculationMxcsr);
}

X87Scope::~X87Scope() {
  if (!outermost_) return;
  t_scope_open = false;
  ClearX87ExceptionFlags();
  if (saved_x87_ != kCalculationX87ControlWord) SetX87ControlWord(saved_x87_);
  if (saved_mxcsr_ != kCalculationMxcsr) SetMxcsr(saved_mxcsr_);
}

}  // namespace parcyl
