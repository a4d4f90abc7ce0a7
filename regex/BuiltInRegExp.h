// The built-in engine as an in-process automation object that answers the same
// members as the system's "VBScript.RegExp" class: Pattern, IgnoreCase,
// Global, Multiline, Execute, Replace and Test; match collections with Count
// and Item; matches with Value, FirstIndex, Length and SubMatches. It stands in
// where the system class cannot be created.
#ifndef VELMORA_REGEX_BUILTINREGEXP_H
#define VELMORA_REGEX_BUILTINREGEXP_H

#include <windows.h>
#include <oaidl.h>

// A new engine object with one reference for the caller.
HRESULT CreateBuiltInRegExp(IDispatch** result);

// How many objects of the built-in engine are alive (engines, collections,
// matches, submatch lists): 0 once every reference has been given back.
long BuiltInObjectCount();

#endif
