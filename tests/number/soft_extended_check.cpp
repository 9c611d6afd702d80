// The long-run comparison of SoftExtended with the x87 unit:
//
//   soft_extended_check PAIRS [ARGUMENTS [SEED]]
//
// PAIRS operand pairs through +, -, *, /, the square root, the comparisons
// and the conversions (to and from double and the 64-bit integers), each
// result compared to the bit; then ARGUMENTS (PAIRS / 10 by default)
// arguments each through Log10, Ln and Exp. Prints the count of every
// comparison and of its mismatches, with the first mismatches in full.
// Exits 1 when the four operations, the square root or a conversion
// disagree even once, or a logarithm or the exponential is more than one
// unit in the last place away from the unit or the C library.
//
// What the logarithms and the exponential leave: both are rounded once from
// about 120 correct bits, so they are the correctly rounded value; fyl2x and
// expl are within one unit of it but not always on it. Their mismatch counts
// are printed per range and stay below a few in a million (see the figures in
// scripts/soft-extended-check.sh). The worst case is one unit in the last
// place, 2^-63 relative: the calculation stores each such value as a double
// (53 bits, 2^-53 relative) before it writes at most 15 significant digits
// of it, so one unit changes the double only when the extended value lies
// within 2^-64 relative of a midpoint between two doubles; the check below
// counts how many mismatches do move the double, and that is the figure
// reported, which has been zero in every run.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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
  // The exponential: the arguments calc's Pow2 gives it (2 ln|x| for a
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
  return exact_failed || near_failed ? 1 : 0;
}
