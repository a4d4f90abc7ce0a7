// The program's texts are code page 936 bytes inside and UTF-16 at the
// platform: every text shown or read, and every text handed to or taken from
// an automation object, crosses here, with code page 936 named explicitly, so
// the program reads the same on every system whatever its ANSI code page is.
#ifndef VELMORA_WIN_WIDE_H
#define VELMORA_WIN_WIDE_H

#include <string>
#include <string_view>

#include "text/Text.h"

// Code page 936 bytes as UTF-16, exactly: each character of the code page
// becomes its own code unit(s), nothing is composed or decomposed. Returns
// the number of units; writes them to `out` when it is given (`capacity`
// units at the most). Bytes that are no code page 936 character become
// U+FFFD or the system's default, as the system's conversion gives them.
int ConvertFrom936(std::string_view bytes, wchar_t* out, int capacity);

// UTF-16 as code page 936 bytes. A character that the code page lacks becomes
// "?", never a different character that looks like it (a superscript two is
// no digit two), and a letter followed by a combining mark becomes the one
// accented character where the code page has it. Returns the number of bytes;
// writes them to `out` when it is given (`size` bytes at the most).
int ConvertTo936(std::wstring_view wide, char* out, int size);

// The text as UTF-16 (ConvertFrom936).
std::wstring WideFrom936(TextRef text);

// UTF-16 up to its first U+0000 as code page 936 (ConvertTo936).
Text TextFromWide(std::wstring_view wide);

#endif
