/*
 * Appends '.' to a nonempty message whose last byte sorts above '.', such as a letter or digit.
 */
#include "parcyl/number/errors.h"

namespace parcyl {

std::string ErrorDialogText(const std::string& message) {
  constexpr unsigned char kFullStop = '.';
  if (!message.empty() && static_cast<unsigned char>(message.back()) > kFullStop) {
    return message + '.';
  }
  return message;
}

}  // namespace parcyl
