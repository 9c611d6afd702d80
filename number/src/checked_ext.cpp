#include "parcyl/number/checked_ext.h"

#include <type_traits>

#include "parcyl/number/errors.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {

// Out of line: building an error is the rare way out of a formula.
void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

namespace {

// a op b on the unit for finite operands, in SoftExtended otherwise; on the
// portable path Extended is SoftExtended already.
template <typename Operation>
Extended AvoidingAssists(Extended a, Extended b, Operation operation) {
  if constexpr (std::is_same_v<Extended, SoftExtended>) {
    return operation(a, b);
  } else {
    if (IsFinite(a) && IsFinite(b)) return operation(a, b);
    return static_cast<Extended>(operation(SoftExtended(a), SoftExtended(b)));
  }
}

}  // namespace

Ext QuotientWithSubstitute(Ext a, Ext b) {
  if (b.value() == 0 && IsFinite(a.value()) && a.value() != 0) RaiseZeroDivide();
  return Checked(AvoidingAssists(a.value(), b.value(), [](auto x, auto y) { return x / y; }), a.value(), b.value());
}

Ext ProductWithSubstitute(Ext a, Ext b) {
  return Checked(AvoidingAssists(a.value(), b.value(), [](auto x, auto y) { return x * y; }), a.value(), b.value());
}

}  // namespace parcyl
