// The x87 unit's own results, the reference SoftExtended is held to. x86-64
// only; for the tests, the long-run check and the fuzz target.
//
// Every operand goes through memory into the unit, so the compiler can
// neither fold an operation nor choose a different instruction for it; each
// function is the one instruction (or library call) named beside it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "parcyl/number/soft_extended.h"

namespace parcyl::x87 {

inline long double ToLongDouble(SoftExtended x) {
  long double value = 0;
  const std::uint64_t significand = x.significand();
  const std::uint16_t sign_exponent = x.sign_exponent();
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_exponent, sizeof sign_exponent);
  return value;
}

inline SoftExtended FromLongDouble(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&value) + 8, sizeof sign_exponent);
  return SoftExtended::FromBits(sign_exponent, significand);
}

// The settings of the calculation (and Linux's default): every exception
// masked, 64-bit precision, rounding to nearest.
inline void LoadDefaultControlWord() {
  const std::uint16_t word = 0x037F;
  asm volatile("fldcw %0" : : "m"(word));
}

// An opaque copy: the compiler must take the value as it comes from memory.
inline long double Opaque(SoftExtended x) {
  long double value = ToLongDouble(x);
  asm volatile("" : "+m"(value));
  return value;
}

inline SoftExtended Add(SoftExtended a, SoftExtended b) { return FromLongDouble(Opaque(a) + Opaque(b)); }
inline SoftExtended Subtract(SoftExtended a, SoftExtended b) { return FromLongDouble(Opaque(a) - Opaque(b)); }
inline SoftExtended Multiply(SoftExtended a, SoftExtended b) { return FromLongDouble(Opaque(a) * Opaque(b)); }
inline SoftExtended Divide(SoftExtended a, SoftExtended b) { return FromLongDouble(Opaque(a) / Opaque(b)); }

// fsqrt.
inline SoftExtended Sqrt(SoftExtended x) {
  long double value = Opaque(x);
  asm("fsqrt" : "+t"(value));
  return FromLongDouble(value);
}

// fldlg2; fyl2x and fldln2; fyl2x.
inline SoftExtended Log10(SoftExtended x) {
  long double result;
  asm("fldlg2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(result) : "0"(Opaque(x)));
  return FromLongDouble(result);
}

inline SoftExtended Ln(SoftExtended x) {
  long double result;
  asm("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(result) : "0"(Opaque(x)));
  return FromLongDouble(result);
}

// The C library's expl, which Pow2 (math_functions.cpp) calls through std::exp.
inline SoftExtended Exp(SoftExtended x) { return FromLongDouble(std::exp(Opaque(x))); }

// fstp m64, fld m64, fild m64.
inline double ToDouble(SoftExtended x) {
  volatile double stored = static_cast<double>(Opaque(x));
  return stored;
}

inline SoftExtended FromDouble(double x) {
  volatile double source = x;
  return FromLongDouble(static_cast<long double>(source));
}

inline SoftExtended FromInt64(std::int64_t x) {
  volatile std::int64_t source = x;
  return FromLongDouble(static_cast<long double>(source));
}

inline SoftExtended FromUint64(std::uint64_t x) {
  volatile std::uint64_t source = x;
  return FromLongDouble(static_cast<long double>(source));
}

// fistp m64 under rounding to nearest, and under truncation (fisttp).
inline std::int64_t ToInt64Nearest(SoftExtended x) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(Opaque(x)) : "st");
  return n;
}

inline std::int64_t ToInt64Truncated(SoftExtended x) {
  std::int64_t n;
  asm("fisttpll %0" : "=m"(n) : "t"(Opaque(x)) : "st");
  return n;
}

// The C++ cast, for values in [0, 2^64) only.
inline std::uint64_t ToUint64Truncated(SoftExtended x) { return static_cast<std::uint64_t>(Opaque(x)); }

// fucomi: -1, 0, 1, or 2 for unordered.
inline int Compare(SoftExtended a, SoftExtended b) {
  const long double x = Opaque(a);
  const long double y = Opaque(b);
  if (std::isless(x, y)) return -1;
  if (std::isgreater(x, y)) return 1;
  if (x == y) return 0;
  return 2;
}

}  // namespace parcyl::x87
