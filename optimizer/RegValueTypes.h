#pragma once

// The registry's value type numbers as exports and backups name them, for the sources
// that build without <windows.h> (REG_SZ and its kin), and the digits of their hex text.

#include <cstdint>

namespace regvaluetypes {

inline constexpr uint32_t TypeSz = 1;
inline constexpr uint32_t TypeExpandSz = 2;
inline constexpr uint32_t TypeBinary = 3;
inline constexpr uint32_t TypeDword = 4;

inline constexpr char Digits[] = "0123456789abcdef";

}  // namespace regvaluetypes
