/*
 * Joins a description's meaning, formula and unit as "meaning formula, unit", leaving out the
 * blank or comma of an empty part.
 */
#include "parcyl/calc/result_descriptions.h"

namespace parcyl {

std::string DescriptionPhrase(const ResultDescription& description) {
  std::string phrase(description.meaning);
  if (!description.formula.empty()) {
    phrase += ' ';
    phrase += description.formula;
  }
  if (!description.unit.empty()) {
    phrase += ", ";
    phrase += description.unit;
  }
  return phrase;
}

}  // namespace parcyl
