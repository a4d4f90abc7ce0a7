/*
 * Drives automation objects through IDispatch by member name, turning program values into VARIANTs
 * on the way in and results back into plain kinds on the way out. A call goes from AutoArg values
 * to InvokeByName, which looks the member up and invokes it, and then to ResultAs, which reads the
 * filled Variant only when the HRESULT succeeded. Memory exhaustion leaves as std::bad_alloc,
 * while other failures stay HRESULTs or become empty values. COM must be initialised on the
 * calling thread before an object is created.
 */
#include "regex/Automation.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "win/Wide.h"

// Other codes pass through untouched, so callers still test the HRESULT afterwards.
void ThrowIfOutOfMemory(HRESULT hr) {
    if (hr == E_OUTOFMEMORY || hr == CTL_E_OUTOFMEMORY) throw std::bad_alloc();
}

// Texts cross in code page 936 whatever the system's ANSI code page is, so the
// engine sees the same characters on every system: the conversions are the
// user interface's own.
Bstr TextToBstr(TextRef text) {
    // An empty text still gets a real zero-length BSTR, so an invalid Bstr means only that a
    // non-empty text could not be converted.
    const std::wstring wide = WideFrom936(text);
    if (wide.empty() && text.Length() > 0) return Bstr();  // not convertible
    Bstr value(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
    if (!value.IsValid()) throw std::bad_alloc();
    return value;
}

Text BstrToText(BSTR value) {
    if (!value) return Text();
    return TextFromWide(std::wstring_view(value, SysStringLen(value)));  // up to the first zero unit
}

AutoArg::AutoArg(bool value) {
    V_VT(value_.Get()) = VT_BOOL;
    V_BOOL(value_.Get()) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

AutoArg::AutoArg(double value) {
    V_VT(value_.Get()) = VT_R8;
    V_R8(value_.Get()) = value;
}

AutoArg::AutoArg(int32_t value) {
    V_VT(value_.Get()) = VT_I4;
    V_I4(value_.Get()) = value;
}

// A constructor has no return value, so a failed conversion is kept in status_ and InvokeByName
// reports it before touching the engine.
AutoArg::AutoArg(TextRef value) {
    Bstr text = TextToBstr(value);
    if (!text.IsValid()) {
        status_ = E_INVALIDARG;
        return;
    }
    V_VT(value_.Get()) = VT_BSTR;
    // Detach hands the BSTR to the VARIANT, which frees it when cleared; without it both owners
    // would free the same string.
    V_BSTR(value_.Get()) = text.Detach();
}

AutoArg::AutoArg(const Variant& value) : status_(CopyVariant(value_, value)) {}

HRESULT InvokeByName(const ObjectRef& ref, TextRef name, WORD flags, AutoArg* args, std::size_t count,
                     Variant* result) {
    if (ref.IsEmpty()) return E_POINTER;
    for (std::size_t i = 0; i < count; ++i) {
        if (FAILED(args[i].Status())) return args[i].Status();
    }
    const Bstr wide = TextToBstr(name);
    if (!wide.IsValid()) return E_INVALIDARG;
    LPOLESTR names[] = {wide.Get()};
    DISPID member = DISPID_UNKNOWN;
    HRESULT hr = ref.Get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    ThrowIfOutOfMemory(hr);
    if (FAILED(hr)) return hr;

    // Invoke takes the arguments last to first. The array only borrows them:
    // the AutoArgs keep owning their values.
    std::vector<VARIANTARG> reversed(count);
    // With two arguments, args[0] lands in reversed[1] and args[1] in reversed[0].
    for (std::size_t i = 0; i < count; ++i) reversed[count - 1 - i] = *args[i].Get();
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(count);
    // Automation requires the new value of a property put to be the named argument
    // DISPID_PROPERTYPUT. Named arguments come first in rgvarg, and after the reversal that slot
    // holds the last of `args`.
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    // An error the member raises comes as an automation exception; the call's
    // result is then that error (its description is never used).
    ExceptionInfo exception;
    hr = ref.Get()->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result->Reset() : nullptr,
                           exception.Reset(), nullptr);
    // If the exception carries no failure code, hr keeps DISP_E_EXCEPTION, so the call still
    // counts as failed.
    if (hr == DISP_E_EXCEPTION) {
        const HRESULT raised = exception.Error();
        if (FAILED(raised)) hr = raised;
    }
    // An engine that ran out of memory has not failed the call the way a bad
    // pattern does: it is the program's exhaustion, told where the user's
    // action is handled, instead of an empty result taken for an answer.
    ThrowIfOutOfMemory(hr);
    return hr;
}

template <>
Text ResultAs<Text>(HRESULT hr, Variant& result) {
    return SUCCEEDED(hr) ? VariantToText(result) : Text();
}

// The conversion accepts whatever numeric type the engine answers with: a VT_I4 of 3 becomes 3.0.
// A value that cannot be converted gives 0.0, the same as a failed call.
template <>
double ResultAs<double>(HRESULT hr, Variant& result) {
    if (FAILED(hr)) return 0.0;
    Variant real;
    const HRESULT changed = VariantChangeType(real.Get(), result.Get(), 0, VT_R8);
    ThrowIfOutOfMemory(changed);
    return SUCCEEDED(changed) ? V_R8(real.Get()) : 0.0;
}

template <>
ObjectRef ResultAs<ObjectRef>(HRESULT hr, Variant& result) {
    if (FAILED(hr)) return ObjectRef();
    IUnknown* unknown = nullptr;
    if (result.Type() == VT_DISPATCH) unknown = V_DISPATCH(result.Get());
    if (result.Type() == VT_UNKNOWN) unknown = V_UNKNOWN(result.Get());
    if (!unknown) return ObjectRef();
    ObjectRef dispatch;
    // QueryInterface takes a reference of its own for `dispatch`; the one in `result` is still
    // released when that Variant is cleared.
    const HRESULT asked = unknown->QueryInterface(IID_PPV_ARGS(dispatch.Put()));
    ThrowIfOutOfMemory(asked);
    return SUCCEEDED(asked) ? std::move(dispatch) : ObjectRef();
}

template <>
Variant ResultAs<Variant>(HRESULT hr, Variant& result) {
    return SUCCEEDED(hr) ? std::move(result) : Variant();
}

HRESULT CreateObjectByName(ObjectRef& ref, TextRef progId) {
    const Bstr wide = TextToBstr(progId);
    if (!wide.IsValid()) return E_INVALIDARG;
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(wide.Get(), &clsid);
    ThrowIfOutOfMemory(hr);
    if (FAILED(hr)) return hr;
    // The new object stays in a local until OleRun has succeeded, so each early return releases it
    // and leaves `ref` alone.
    ObjectRef instance;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(instance.Put()));
    ThrowIfOutOfMemory(hr);
    if (FAILED(hr)) return hr;
    hr = OleRun(instance.Get());
    ThrowIfOutOfMemory(hr);
    if (FAILED(hr)) return hr;
    ref = std::move(instance);
    return S_OK;
}

void ReleaseObject(ObjectRef& ref) { ref.Reset(); }

bool IsObjectEmpty(const ObjectRef& ref) { return ref.IsEmpty(); }

void CopyObjectRef(ObjectRef& target, const ObjectRef& source) {
    // The reference is added before the assignment releases the target's old one. If both already
    // share an object whose only reference is the target's own, the count goes 1, 2, 1 and never
    // touches zero.
    if (source.Get()) source.Get()->AddRef();
    target = ObjectRef(source.Get());
}

bool PutPropertyByName(const ObjectRef& ref, TextRef name, AutoArg value) {
    return SUCCEEDED(InvokeByName(ref, name, DISPATCH_PROPERTYPUT, &value, 1, nullptr));
}

// The array is stored in the VARIANT before it is filled, so clearing `target` is all the cleanup
// a later failure needs.
HRESULT VariantFromBytes(Variant& target, const Bytes& bytes) {
    VARIANT* out = target.Reset();
    SAFEARRAYBOUND bound = {static_cast<ULONG>(bytes.Length()), 1};
    SAFEARRAY* array = SafeArrayCreate(VT_UI1, 1, &bound);
    if (!array) throw std::bad_alloc();
    V_VT(out) = VT_ARRAY | VT_UI1;  // the VARIANT owns the array from here on
    V_ARRAY(out) = array;
    if (bytes.Length() == 0) return S_OK;
    const SafeArrayDataLock lock(array);
    if (!lock.Data()) {
        target.Reset();
        return E_UNEXPECTED;
    }
    std::memcpy(lock.Data(), bytes.Data(), static_cast<std::size_t>(bytes.Length()));
    return S_OK;
}

Text VariantToText(const Variant& value) {
    // Arrays are turned away first because automation can convert a byte array to a string,
    // reading its bytes as UTF-16 units.
    if (value.Type() & VT_ARRAY) return Text();
    Variant text;
    const HRESULT changed = VariantChangeType(text.Get(), const_cast<VARIANT*>(value.Get()), 0, VT_BSTR);
    ThrowIfOutOfMemory(changed);
    return SUCCEEDED(changed) ? BstrToText(V_BSTR(text.Get())) : Text();
}

// A value that is no array is first changed into a byte array: the string "AB" gives the four
// bytes 41 00 42 00. `converted` owns that array until the bytes have been copied out.
Bytes VariantToBytes(const Variant& value) {
    Variant converted;
    const VARIANT* source = value.Get();
    if (!(value.Type() & VT_ARRAY)) {
        const HRESULT changed = VariantChangeType(converted.Get(), const_cast<VARIANT*>(source), 0, VT_ARRAY | VT_UI1);
        ThrowIfOutOfMemory(changed);
        if (FAILED(changed)) return Bytes();
        source = converted.Get();
    }
    // The mask strips the VT_ARRAY and VT_BYREF flags, leaving the element type alone.
    const VARTYPE element = V_VT(source) & VT_TYPEMASK;
    if (element != VT_UI1 && element != VT_I1) return Bytes();
    SAFEARRAY* array = (V_VT(source) & VT_BYREF) ? *V_ARRAYREF(source) : V_ARRAY(source);
    if (!array || SafeArrayGetElemsize(array) != 1) return Bytes();
    std::size_t total = 1;
    const UINT dims = SafeArrayGetDim(array);
    // The dimensions are multiplied, so a 2 by 3 array gives 6 bytes. An array without dimensions
    // would leave the total at 1, hence the separate test of `dims` below.
    for (UINT d = 0; d < dims; ++d) total *= array->rgsabound[d].cElements;
    if (dims == 0 || total == 0) return Bytes();
    const SafeArrayDataLock lock(array);
    if (!lock.Data()) return Bytes();
    const unsigned char* data = static_cast<const unsigned char*>(lock.Data());
    return Bytes(std::vector<unsigned char>(data, data + total));
}

// `target` is cleared before the copy is made, so it must not be the same Variant as `source`.
HRESULT CopyVariant(Variant& target, const Variant& source) {
    const HRESULT hr = VariantCopy(target.Reset(), const_cast<VARIANT*>(source.Get()));
    ThrowIfOutOfMemory(hr);
    return hr;
}

