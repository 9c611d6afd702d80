// The decimal symbol of the user's locale (LC_ALL, LC_NUMERIC, LANG), as
// Qt's locale data has it, in UTF-8: "," under ru_RU, "." under en_US, the
// two bytes of U+066B under fa_IR. It is the source that ReadDecimalMark
// takes for the window and for parcyl-calc alike; Qt's data gives a comma
// for a Russian LANG even where the C library's locale is not generated.
#pragma once

#include <optional>
#include <string>

namespace parcyl {

std::optional<std::string> SystemDecimalSymbol();

}  // namespace parcyl
