// The program's texts are code page 936 bytes inside and UTF-16 at the user
// interface: every text shown or read crosses here, with code page 936 named
// explicitly, so the window reads the same on every system whatever its ANSI
// code page is.
#ifndef VELMORA_WIN_WIDE_H
#define VELMORA_WIN_WIDE_H

#include <string>
#include <string_view>

#include "text/Text.h"

// The text as UTF-16. Bytes that are no code page 936 character become U+FFFD
// or the system's default, as the system's own conversion gives them.
std::wstring WideFrom936(TextRef text);

// UTF-16 as code page 936 bytes; a character that code page 936 lacks becomes
// "?", as the system's ANSI functions would give it. Stops at a U+0000.
Text TextFromWide(std::wstring_view wide);

#endif
