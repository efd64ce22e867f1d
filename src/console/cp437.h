#pragma once
// Code page 437, the PC's character set, as Unicode: one table for all 256 codes.
#include <cstdint>
#include <string>

namespace fl {

char32_t Cp437ToUnicode(uint8_t code);
// Appends the UTF-8 form of a code page 437 character.
void AppendUtf8(std::string& out, uint8_t code);
// Appends the UTF-8 form of a character of the Basic Multilingual Plane (below U+10000).
void AppendUtf8(std::string& out, char32_t character);

}  // namespace fl
