#pragma once

#include <cstddef>
#include <string>

// Texts in the system code page: a byte 0x81 to 0xFE starts a two-byte character.

bool IsCp949LeadByte(unsigned char byte);

// ASCII letters upper-cased; the second byte of a two-byte character is left alone.
std::string UpperCaseCp949(const std::string& text);

// text cut to at most maxBytes bytes, never inside a two-byte character.
std::string CutAtCharBoundary(const std::string& text, size_t maxBytes);
