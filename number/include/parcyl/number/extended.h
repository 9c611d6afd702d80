// The 80-bit extended real that the whole calculation runs in.
//
// Every formula is carried out with a 64-bit significand and rounded to
// nearest after each operation. Two types give exactly that:
//   - `long double` on x86-64 with GCC or Clang, evaluated on the x87 unit
//     (extended_x87.h);
//   - `SoftExtended`, the same format in integer arithmetic
//     (extended_soft.h), wherever `long double` is anything else, or on
//     x86-64 when the build asks for it with PARCYL_PORTABLE_EXTENDED=ON.
// This header is the only place that chooses; the rest of the code uses
// `Extended` and the operations that both headers give it:
//
//   std::numeric_limits<Extended>          the limits of the x87 format
//   SignificandOf(x), SignExponentOf(x), ExtendedFromBits(se, s)
//                                          the 80 bits (extended_layout.h)
//   IsNan(x), IsInfinity(x), IsFinite(x)   the class of a value
//   SignBit(x)                             the sign bit, of zeros and NaNs too
//   Abs(x)                                 the magnitude (sign bit cleared)
//   SquareRoot(x)                          correctly rounded
//   Log10Of(x), LnOf(x)                    as fyl2x after fldlg2 / fldln2
//   ExpOf(x)                               e^x, the C library's steps
//   NearestInt64(x)                        nearest integer, ties to even
//   ExtendedFromParts(s, e)                the constant s * 2^e, at compile time
//
// A build with neither is impossible: the x87 header refuses a `long double`
// of any other format.
#pragma once

#if defined(PARCYL_PORTABLE_EXTENDED) && PARCYL_PORTABLE_EXTENDED
#include "parcyl/number/extended_soft.h"
#else
#include "parcyl/number/extended_x87.h"
#endif
