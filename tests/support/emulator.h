// Whether the tests run under an emulator (a cross build's qemu, some 10 to
// 30 times slower): CMake sets PARCYL_TEST_EMULATOR to it there, and to
// nothing in a native build. Heavy cases skip under it and leave a light
// one running.
#pragma once

#include <cstdlib>

namespace parcyl::test {

inline bool UnderEmulator() {
  const char* emulator = std::getenv("PARCYL_TEST_EMULATOR");
  return emulator != nullptr && *emulator != '\0';
}

}  // namespace parcyl::test
