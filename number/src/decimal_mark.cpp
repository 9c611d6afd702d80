/*
 * Reads the decimal mark from an optional setting source into a shared global, stored with relaxed
 * ordering; a missing source counts as no setting.
 */
#include "parcyl/number/decimal_mark.h"

namespace parcyl {
namespace {

char MarkFromSetting(const std::optional<std::string>& setting) {
  if (!setting || setting->size() != 1) return kFallbackDecimalMark;
  const auto c = static_cast<unsigned char>((*setting)[0]);
  // Only one character, neither NUL nor above ASCII, is accepted.
  if (c == 0 || c >= 0x80) return kFallbackDecimalMark;
  return static_cast<char>(c);
}

}  // namespace

void ReadDecimalMark(const DecimalMarkSource& source) {
  decimal_mark_detail::g_mark.store(MarkFromSetting(source ? source() : std::nullopt),
                                    std::memory_order_relaxed);
}

}  // namespace parcyl
