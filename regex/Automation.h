// The small automation layer through which the regular-expression object drives
// its engine: objects are reached through IDispatch, members are found by name on
// every call, and texts cross in code page 936, named explicitly, whatever the
// system ANSI code page is.
//
// Nothing here shows an error. A failure gives the empty value of the kind
// asked for: the empty text, 0, an empty reference or VT_EMPTY. Running out of
// memory is no error of the engine's: it is std::bad_alloc, from the
// layer's own allocations, from every OLE call it makes (BSTRs, safe arrays,
// conversions, creating objects) and from a call the engine answers with
// "out of memory".
//
//   ObjectRef engine;
//   CreateObjectByName(engine, "VBScript.RegExp");
//   PutPropertyByName(engine, "Pattern", "\\d+");
//   ObjectRef matches = CallMethodByName<ObjectRef>(engine, "Execute", Text("a1b22"));
//   int32_t count = RealToInt(GetPropertyByName<double>(matches, "Count"));
#ifndef VELMORA_REGEX_AUTOMATION_H
#define VELMORA_REGEX_AUTOMATION_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "regex/Bytes.h"
#include "win/ComOwners.h"
#include "text/Text.h"

// Throws std::bad_alloc when `hr` says an OLE call or an engine ran out of
// memory (E_OUTOFMEMORY, or the script engines' own "out of memory" error).
void ThrowIfOutOfMemory(HRESULT hr);

// One argument of a member call, turned into a VARIANT by the layer's rules: a
// bool as VT_BOOL, a text as a BSTR from code page 936, a real as VT_R8, a 32-bit
// integer as VT_I4, a VARIANT as a copy of it. All are passed by value.
class AutoArg {
public:
    AutoArg(bool value);            // NOLINT(google-explicit-constructor)
    AutoArg(double value);          // NOLINT
    AutoArg(int32_t value);         // NOLINT
    AutoArg(TextRef value);         // NOLINT
    AutoArg(const char* value) : AutoArg(TextRef(value)) {}  // NOLINT
    AutoArg(const Text& value) : AutoArg(TextRef(value)) {}  // NOLINT
    AutoArg(const Variant& value);  // NOLINT

    VARIANT* Get() { return value_.Get(); }
    // S_OK, or why the value could not be made (then the call is not made).
    HRESULT Status() const { return status_; }

private:
    Variant value_;
    HRESULT status_ = S_OK;
};

// Finds the member by name and invokes it with `args` in their natural order.
// The result, when asked for, is left in `result`.
HRESULT InvokeByName(const ObjectRef& ref, TextRef name, WORD flags, AutoArg* args, std::size_t count,
                     Variant* result);

// A member's result in the kind asked for: Text, double, ObjectRef or Variant.
template <class Kind>
Kind ResultAs(HRESULT hr, Variant& result);
template <> Text ResultAs<Text>(HRESULT hr, Variant& result);
template <> double ResultAs<double>(HRESULT hr, Variant& result);
template <> ObjectRef ResultAs<ObjectRef>(HRESULT hr, Variant& result);
template <> Variant ResultAs<Variant>(HRESULT hr, Variant& result);

// An instance of the class registered under `progId` (CoCreateInstance in any
// server context, then OleRun), held by `ref`. On failure `ref` is left as it
// was.
HRESULT CreateObjectByName(ObjectRef& ref, TextRef progId);

// Gives the reference back; an empty reference is left alone.
void ReleaseObject(ObjectRef& ref);

bool IsObjectEmpty(const ObjectRef& ref);

// `target` refers to the object of `source`, with one more reference taken.
void CopyObjectRef(ObjectRef& target, const ObjectRef& source);

// Sets the property; false (and nothing set) on any failure.
bool PutPropertyByName(const ObjectRef& ref, TextRef name, AutoArg value);

template <class Kind, class... Args>
Kind GetPropertyByName(const ObjectRef& ref, TextRef name, const Args&... args) {
    std::array<AutoArg, sizeof...(Args)> list{AutoArg(args)...};
    Variant result;
    const HRESULT hr = InvokeByName(ref, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, list.data(), list.size(),
                                    &result);
    return ResultAs<Kind>(hr, result);
}

template <class Kind, class... Args>
Kind CallMethodByName(const ObjectRef& ref, TextRef name, const Args&... args) {
    std::array<AutoArg, sizeof...(Args)> list{AutoArg(args)...};
    Variant result;
    const HRESULT hr = InvokeByName(ref, name, DISPATCH_METHOD, list.data(), list.size(), &result);
    return ResultAs<Kind>(hr, result);
}

// `target` cleared, then a one-dimensional VT_UI1 SAFEARRAY, lower bound 1,
// holding the bytes (no elements for the empty Bytes); std::bad_alloc when the
// array cannot be made.
HRESULT VariantFromBytes(Variant& target, const Bytes& bytes);

// The value changed to a string and converted with code page 936 up to its first zero
// unit; the empty text for an array or a value that is no string.
Text VariantToText(const Variant& value);

// The bytes a VARIANT holds: the elements of a one-byte array in storage order,
// or the UTF-16LE units of a value that changes into such an array (a string);
// the empty Bytes otherwise.
Bytes VariantToBytes(const Variant& value);

// VariantCopy of `source` into `target` (an array is duplicated).
HRESULT CopyVariant(Variant& target, const Variant& source);

// Texts to and from BSTRs in code page 936. A BSTR is read up to its first zero unit.
Bstr TextToBstr(TextRef text);
Text BstrToText(BSTR value);

#endif
