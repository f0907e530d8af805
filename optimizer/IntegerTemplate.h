#pragma once

#include <cstddef>
#include <string>

// Fills a printf-like template with integers only, so a template file can never make
// the program read arguments it does not have. Understood: "%%", and "%d" or "%i"
// with optional flags "-", "0", "+", " " and a width of up to three digits. Every
// other "%" sequence, and conversions beyond the values given, are copied as they are.
// A template holding a zero byte is damaged (no text file has one): false, and page
// is left empty.
bool FillIntegerTemplate(const std::string& text, const int* values, size_t count, std::string& page);

// How many integer conversions the template holds.
size_t CountIntegerConversions(const std::string& text);
