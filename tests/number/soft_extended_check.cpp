// The long-run comparison of SoftExtended with the x87 unit:
//
//   soft_extended_check PAIRS [ARGUMENTS [SEED]]
//
// PAIRS operand pairs through +, -, *, /, the square root, the comparisons
// and the conversions (to and from double and the 64-bit integers), each
// result compared to the bit; then ARGUMENTS (PAIRS / 10 by default)
// arguments each through Log10, Ln and Exp, and as many far apertures and
// wavelengths through the texts of a run that reach Pow2's far range.
// Prints the count of every comparison and of its mismatches, with the
// first mismatches in full. Exits 1 when an operation, the square root or a
// conversion disagrees even once, when a logarithm or the exponential is
// more than one unit in the last place from the unit or the C library, or
// when a result text differs.
//
// What the logarithms and the exponential leave. The unit's fyl2x and f2xm1
// are within a unit of the exact values but not always on the values
// SoftExtended gives, so a few results differ: in the run of 10 million
// arguments each (scripts/soft-extended-check.sh), log10 and ln on about 1 in
// 10^4 arguments away from 1 (4 in 10^6 of the doubles in Pow2's far range),
// on 6 to 7 in 100 within 2^-8 of 1, and e^x on 5 in 1000 of the arguments
// Pow2 gives it. The worst case, every time, is one unit in the last place
// (2^-63 relative). How it could reach a text:
//   - Log10 feeds only the decibels, floor(double(10 log10 G)) for a double
//     G. One unit moves that floor only where 10 log10 G is within about
//     2^-60 of an integer, i.e. for G within a few units of the double
//     nearest 10^(n/10) (near 1, where most differences are, only the sign
//     decides the floor, and the sign is exact); soft_extended_test checks
//     every such G of the double range and finds the floors equal. So a
//     decibels text cannot change.
//   - Ln and Exp feed only Pow2's far range (|x| at or beyond 2^256 or
//     below 2^-256, an aperture or wavelength of 10^77 mm and up, or of
//     10^-77 mm and down). There 2 ln|x| is near 709, so one unit of Ln is
//     2^-54 of the square, half a unit of a double, and one unit of Exp is
//     2^-63 of it. A floored figure below 2^53 is 0 or -1 whatever the
//     difference; a larger one shows 15 significant digits of a double, and
//     changes only when the square lies within that much of a midpoint
//     between two doubles and the double then lies beside a 15-digit
//     rounding boundary: with the rates above, about one run in 10^7 of
//     this far range. The check takes 10 million far apertures and 10
//     million far wavelengths through the depth and directivity texts both
//     ways; no text has differed.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "parcyl/calc/result_texts.h"
#include "parcyl/number/extended_operands.h"
#include "parcyl/number/soft_extended.h"
#include "parcyl/number/x87_reference.h"

namespace parcyl {
namespace {

std::string Hex(SoftExtended x) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + 4, x.sign_exponent(), 16);
  std::string text(buffer.data(), end);
  text += ':';
  auto [end2, ec2] = std::to_chars(buffer.data(), buffer.data() + 16, x.significand(), 16);
  text.append(buffer.data(), end2);
  return text;
}

std::string Hex(std::uint64_t x) {
  std::array<char, 16> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, 16);
  return std::string(buffer.data(), end);
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The cells of the table, left-aligned for names and right-aligned for
// counts, written with to_chars.
std::string Cell(std::string_view text, std::size_t width, bool right) {
  const std::string padding(text.size() < width ? width - text.size() : 0, ' ');
  return right ? padding + std::string(text) : std::string(text) + padding;
}

std::string Count(std::uint64_t n) {
  std::array<char, 24> buffer{};
  return std::string(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), n).ptr);
}

struct Tally {
  std::string_view name;
  std::uint64_t compared = 0;
  std::uint64_t mismatched = 0;
  std::uint64_t beyond_one_unit = 0;
  std::uint64_t double_moved = 0;

  void Record(bool same, const std::string& detail) {
    ++compared;
    if (same) return;
    if (++mismatched <= 5) Print("  " + std::string(name) + " mismatch: " + detail + "\n");
  }
};

// The position of a finite value on the line of extended values of its
// sign, so that neighbours differ by one.
__extension__ using Int128 = __int128;
Int128 Position(SoftExtended x) {
  const int field = x.sign_exponent() & 0x7FFF;
  const Int128 magnitude = field == 0 ? Int128{static_cast<std::int64_t>(x.significand() & ~(std::uint64_t{1} << 63))}
                                      : (Int128{field - 1} << 63) + Int128{x.significand()};
  return (x.sign_exponent() & 0x8000) != 0 ? -magnitude : magnitude;
}

bool BothFinite(SoftExtended a, SoftExtended b) {
  return (a.sign_exponent() & 0x7FFF) != 0x7FFF && (b.sign_exponent() & 0x7FFF) != 0x7FFF;
}

void Check(Tally& tally, SoftExtended ours, SoftExtended unit, const std::string& operands) {
  tally.Record(SameBits(ours, unit), operands + " -> " + Hex(ours) + ", unit " + Hex(unit));
}

// A logarithm or the exponential: a mismatch is counted, measured in units
// in the last place, and tested for whether it moves the stored double.
void CheckNear(Tally& tally, SoftExtended ours, SoftExtended unit, SoftExtended argument) {
  const bool same = SameBits(ours, unit);
  Check(tally, ours, unit, Hex(argument));
  if (same) return;
  if (!BothFinite(ours, unit)) {
    ++tally.beyond_one_unit;
    return;
  }
  const Int128 distance = Position(ours) - Position(unit);
  if (distance > 1 || distance < -1) ++tally.beyond_one_unit;
  if (std::bit_cast<std::uint64_t>(ToDouble(ours)) != std::bit_cast<std::uint64_t>(x87::ToDouble(unit))) {
    ++tally.double_moved;
  }
}

std::uint64_t DoubleBits(double x) { return std::bit_cast<std::uint64_t>(x); }

bool InUint64Range(SoftExtended x) {
  const int order = x87::Compare(x, SoftExtended::FromBits(0x403F, std::uint64_t{1} << 63));
  return order == -1 && x87::Compare(x, SoftExtended::FromBits(0xBFFF, std::uint64_t{1} << 63)) == 1;
}

int CompareOf(SoftExtended a, SoftExtended b) {
  const auto order = a <=> b;
  if (order < 0) return -1;
  if (order > 0) return 1;
  if (order == 0) return 0;
  return 2;
}

// Pow2's far range as math_functions.cpp takes it: 2 ln|x|, tested
// against the limits, then e^(2 ln|x|); once with SoftExtended and once
// with the unit and the C library.
constexpr double kPowLogLimit = 709.78125;

SoftExtended FarSquareOurs(double x) {
  const SoftExtended twice_ln = FromInt64(2) * Ln(FromDouble(x < 0 ? -x : x));
  if (twice_ln >= FromDouble(kPowLogLimit)) return SoftExtended::FromBits(0x7FFF, std::uint64_t{1} << 63);
  if (twice_ln <= FromDouble(-kPowLogLimit)) return SoftExtended();
  return Exp(twice_ln);
}

SoftExtended FarSquareUnit(double x) {
  const SoftExtended twice_ln = x87::Multiply(FromInt64(2), x87::Ln(x87::FromDouble(x < 0 ? -x : x)));
  if (x87::Compare(twice_ln, FromDouble(kPowLogLimit)) >= 0) return SoftExtended::FromBits(0x7FFF, std::uint64_t{1} << 63);
  if (x87::Compare(twice_ln, FromDouble(-kPowLogLimit)) <= 0) return SoftExtended();
  return x87::Exp(twice_ln);
}

// The texts a run writes from a far aperture (the depth, D^2 / (16 F)) and
// from a far wavelength (the directivity and its decibels, with the area of
// a 1000 by 2000 mm reflector), the square and the logarithm taken both
// ways; the rest of each formula is the unit's arithmetic, which SoftExtended
// matches to the bit. Returns whether the texts are the same.
bool SameDepthText(double aperture) {
  const SoftExtended one_over_1100 = FromInt64(1) / FromInt64(1100);
  const double focal_length = ToDouble(FromDouble(aperture) * FromInt64(400) * one_over_1100);
  const SoftExtended divisor = FromInt64(16) * FromDouble(focal_length);
  const double ours = ToDouble(FarSquareOurs(aperture) / divisor);
  const double unit = ToDouble(FarSquareUnit(aperture) / divisor);
  return FlooredValueText("", ours, "") == FlooredValueText("", unit, "");
}

bool SameDirectivityText(double wavelength) {
  const SoftExtended scaled_area =
      FromDouble(std::bit_cast<double>(std::uint64_t{0x402053F7CED91688})) * FromInt64(20000);
  const double ours = ToDouble(scaled_area / FarSquareOurs(wavelength));
  const double unit = ToDouble(scaled_area / FarSquareUnit(wavelength));
  // Log10 of a positive finite double only; the run reports the others.
  const auto decibels = [](double g, bool soft) {
    if (!(g > 0) || g == std::numeric_limits<double>::infinity()) return 0.0;
    return ToDouble((soft ? Log10(FromDouble(g)) : x87::Log10(FromDouble(g))) * FromInt64(10));
  };
  return DirectivityText(ours, decibels(ours, true)) == DirectivityText(unit, decibels(unit, false));
}

std::uint64_t ParseCount(const char* text, std::uint64_t fallback) {
  if (text == nullptr) return fallback;
  std::uint64_t value = 0;
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : fallback;
}

}  // namespace
}  // namespace parcyl

int main(int argc, char** argv) {
  using namespace parcyl;
  if (argc < 2) {
    std::fputs("usage: soft_extended_check PAIRS [ARGUMENTS [SEED]]\n", stderr);
    return 2;
  }
  const std::uint64_t pairs = ParseCount(argv[1], 0);
  const std::uint64_t arguments = ParseCount(argc > 2 ? argv[2] : nullptr, pairs / 10);
  const std::uint64_t seed = ParseCount(argc > 3 ? argv[3] : nullptr, 1);
  x87::LoadDefaultControlWord();
  ExtendedOperands operands(seed);

  Tally add{"add"}, subtract{"subtract"}, multiply{"multiply"}, divide{"divide"}, sqrt{"sqrt"};
  Tally compare{"compare"}, to_double{"to double"}, from_double{"from double"};
  Tally to_int64{"to int64 truncated"}, to_int64_nearest{"to int64 nearest"}, to_uint64{"to uint64"};
  Tally from_int64{"from int64"}, from_uint64{"from uint64"};
  const auto edges = EdgeExtendedOperands();
  for (std::uint64_t i = 0; i < pairs; ++i) {
    // The edge operands pair with each other first, then the random stream.
    const std::uint64_t edge_pairs = edges.size() * edges.size();
    const SoftExtended a = i < edge_pairs ? edges[i / edges.size()] : operands.Next();
    const SoftExtended b = i < edge_pairs ? edges[i % edges.size()] : operands.NextNear(a);
    const std::string both = Hex(a) + ", " + Hex(b);
    Check(add, a + b, x87::Add(a, b), both);
    Check(subtract, a - b, x87::Subtract(a, b), both);
    Check(multiply, a * b, x87::Multiply(a, b), both);
    Check(divide, a / b, x87::Divide(a, b), both);
    Check(sqrt, Sqrt(a), x87::Sqrt(a), Hex(a));
    compare.Record(CompareOf(a, b) == x87::Compare(a, b), both);
    to_double.Record(DoubleBits(ToDouble(a)) == DoubleBits(x87::ToDouble(a)), Hex(a));
    const double d = operands.NextDouble();
    Check(from_double, FromDouble(d), x87::FromDouble(d), Hex(DoubleBits(d)));
    to_int64_nearest.Record(ToInt64Nearest(a) == x87::ToInt64Nearest(a), Hex(a));
    to_int64.Record(ToInt64Truncated(a) == x87::ToInt64Truncated(a), Hex(a));
    // The cast to uint64 is defined in [0, 2^64) only; a is often far
    // outside, so a value from the integer stream is taken too.
    const std::int64_t n = operands.NextInt64();
    Check(from_int64, FromInt64(n), x87::FromInt64(n), Hex(static_cast<std::uint64_t>(n)));
    Check(from_uint64, FromUint64(static_cast<std::uint64_t>(n)), x87::FromUint64(static_cast<std::uint64_t>(n)),
          Hex(static_cast<std::uint64_t>(n)));
    if (InUint64Range(a)) to_uint64.Record(ToUint64Truncated(a) == x87::ToUint64Truncated(a), Hex(a));
    const SoftExtended whole = x87::FromUint64(static_cast<std::uint64_t>(n));
    to_uint64.Record(ToUint64Truncated(whole) == x87::ToUint64Truncated(whole), Hex(whole));
  }

  // The logarithms: any extended argument, and values close to one, where
  // the result is small and every bit of it counts.
  Tally log10_any{"log10, any argument"}, log10_near_one{"log10, within 2^-8 of 1"};
  Tally log10_double{"log10, a double argument"};
  Tally ln_any{"ln, any argument"}, ln_near_one{"ln, within 2^-8 of 1"}, ln_double{"ln, a double argument"};
  // The exponential: the arguments Pow2 gives it (2 ln|x| for a
  // double |x| beyond 2^256 or below 2^-256, inside the limits), and any
  // argument of the extended range.
  Tally exp_pow2{"exp, 2 ln|x| of Pow2's far range"}, exp_any{"exp, |x| < 2^14"}, exp_small{"exp, |x| < 2^-8"};
  for (std::uint64_t i = 0; i < arguments; ++i) {
    SoftExtended x = operands.Next();
    x = SoftExtended::FromBits(x.sign_exponent() & 0x7FFF, x.significand());
    CheckNear(log10_any, Log10(x), x87::Log10(x), x);
    CheckNear(ln_any, Ln(x), x87::Ln(x), x);
    const SoftExtended near_one =
        (i & 1) != 0 ? operands.NextPositive(-70, -8) + SoftExtended::FromBits(0x3FFF, std::uint64_t{1} << 63)
                     : SoftExtended::FromBits(0x3FFF, std::uint64_t{1} << 63) - operands.NextPositive(-70, -8);
    CheckNear(log10_near_one, Log10(near_one), x87::Log10(near_one), near_one);
    CheckNear(ln_near_one, Ln(near_one), x87::Ln(near_one), near_one);
    double d = operands.NextDouble();
    if (d < 0) d = -d;
    const SoftExtended dx = FromDouble(d);
    CheckNear(log10_double, Log10(dx), x87::Log10(dx), dx);
    CheckNear(ln_double, Ln(dx), x87::Ln(dx), dx);

    // 2 ln|x| for a double far out: |x| in [2^256, 2^1024) or [2^-1074, 2^-256),
    // and only where Pow2 goes on to the exponential (|2 ln x| < 709.78125).
    const bool large = (i & 1) != 0;
    const SoftExtended far = operands.NextPositive(large ? 256 : -1022, large ? 512 : -256);
    const SoftExtended far_double = FromDouble(ToDouble(far));
    const SoftExtended twice_ln = SoftExtended::FromBits(0x4000, std::uint64_t{1} << 63) * x87::Ln(far_double);
    CheckNear(exp_pow2, Exp(twice_ln), x87::Exp(twice_ln), twice_ln);
    SoftExtended any = operands.NextPositive(-70, 14);
    if ((i & 2) != 0) any = -any;
    CheckNear(exp_any, Exp(any), x87::Exp(any), any);
    SoftExtended small = operands.NextPositive(-80, -8);
    if ((i & 2) != 0) small = -small;
    CheckNear(exp_small, Exp(small), x87::Exp(small), small);
  }

  // The far range of Pow2 carried through to the texts a run shows.
  Tally depth_text{"depth text, far aperture"};
  Tally directivity_text{"directivity text, far wavelength"};
  for (std::uint64_t i = 0; i < arguments; ++i) {
    const bool large = (i & 1) != 0;
    const double far = ToDouble(operands.NextPositive(large ? 256 : -1022, large ? 1023 : -256));
    depth_text.Record(SameDepthText((i & 2) != 0 ? -far : far), Hex(FromDouble(far)));
    directivity_text.Record(SameDirectivityText(far), Hex(FromDouble(far)));
  }

  bool exact_failed = false;
  bool near_failed = false;
  Print(Cell("operation", 40, false) + Cell("compared", 15, true) + Cell("mismatched", 13, true) + "\n");
  for (const Tally* t : {&add, &subtract, &multiply, &divide, &sqrt, &compare, &to_double, &from_double, &to_int64,
                         &to_int64_nearest, &to_uint64, &from_int64, &from_uint64}) {
    Print(Cell(t->name, 40, false) + Cell(Count(t->compared), 15, true) + Cell(Count(t->mismatched), 13, true) + "\n");
    exact_failed = exact_failed || t->mismatched != 0;
  }
  Print(Cell("function", 40, false) + Cell("compared", 15, true) + Cell("mismatched", 13, true) +
        Cell("beyond 1 ulp", 13, true) + Cell("double moved", 15, true) + "\n");
  for (const Tally* t : {&log10_any, &log10_near_one, &log10_double, &ln_any, &ln_near_one, &ln_double, &exp_pow2,
                         &exp_any, &exp_small}) {
    Print(Cell(t->name, 40, false) + Cell(Count(t->compared), 15, true) + Cell(Count(t->mismatched), 13, true) +
          Cell(Count(t->beyond_one_unit), 13, true) + Cell(Count(t->double_moved), 15, true) + "\n");
    near_failed = near_failed || t->beyond_one_unit != 0;
  }
  Print(Cell("result text", 40, false) + Cell("compared", 15, true) + Cell("differing", 13, true) + "\n");
  bool text_failed = false;
  for (const Tally* t : {&depth_text, &directivity_text}) {
    Print(Cell(t->name, 40, false) + Cell(Count(t->compared), 15, true) + Cell(Count(t->mismatched), 13, true) + "\n");
    text_failed = text_failed || t->mismatched != 0;
  }
  return exact_failed || near_failed || text_failed ? 1 : 0;
}
