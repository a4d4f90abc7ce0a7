// Bases for COM objects of our own: reference counting and QueryInterface for
// an interface derived from IDispatch, and IDispatch over a table of member
// names with the argument and result helpers their members need. No
// exception leaves their methods.
#ifndef VELMORA_WIN_DISPATCHOBJECT_H
#define VELMORA_WIN_DISPATCHOBJECT_H

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "win/ComOwners.h"
#include "win/OutOfMemory.h"

// IUnknown for an object of ours that answers `Interface` (derived from
// IDispatch): created with one reference for the caller, deleted with the
// last. A derived class answers the interface's own methods.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(Interface)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --refs_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

private:
    std::atomic<long> refs_{1};
};

struct MemberName {
    const wchar_t* name;
    DISPID id;
};

// IDispatch over a fixed table of member names (found without regard to case,
// as the scripting languages do), for automation objects of our own. Reference
// counted; created with one reference for the caller. A derived class answers
// its members in Call.
class DispatchObject : public ComObject<IDispatch> {
public:
    template <std::size_t N>
    explicit DispatchObject(const MemberName (&members)[N]) : members_(members), count_(N) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = S_OK;
        for (UINT n = 0; n < count; ++n) {
            ids[n] = DISPID_UNKNOWN;
            for (std::size_t m = 0; n == 0 && m < count_; ++m) {
                if (lstrcmpi(names[n], members_[m].name) == 0) ids[n] = members_[m].id;
            }
            if (ids[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override {
        if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (argError) *argError = 0;
        Variant ignored;
        // No exception may leave a COM method: running out of memory anywhere
        // in a call (the subject's copy, the matches, a result) is its HRESULT.
        HRESULT hr;
        try {
            hr = Call(id, flags, params ? *params : DISPPARAMS{}, result ? result : ignored.Get());
        } catch (...) {
            hr = CaughtOutOfMemory() ? E_OUTOFMEMORY : E_UNEXPECTED;
        }
        // As the system's classes answer through their type information: a
        // call that could not be made (no such member, wrong arguments) is told
        // by Invoke's own result, an error of the member itself is raised as an
        // automation exception that carries it.
        if (FAILED(hr) && HRESULT_FACILITY(hr) != FACILITY_DISPATCH) {
            if (exception) {
                *exception = EXCEPINFO{};
                exception->scode = hr;
            }
            return DISP_E_EXCEPTION;
        }
        return hr;
    }

protected:
    virtual HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) = 0;

    static bool Getting(WORD flags) { return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0; }

    // Argument `index` (in the caller's order) changed to `type`.
    static HRESULT Arg(const DISPPARAMS& params, UINT index, VARTYPE type, Variant& out) {
        if (index >= params.cArgs) return DISP_E_BADPARAMCOUNT;
        VARIANT* source = &params.rgvarg[params.cArgs - 1 - index];
        if (type == VT_BSTR && V_VT(source) == (VT_ARRAY | VT_UI1)) return BytesToString(V_ARRAY(source), out);
        return VariantChangeType(out.Reset(), source, 0, type);
    }

    // Argument `index` as a string: the whole BSTR, zero units included.
    static HRESULT StringArg(const DISPPARAMS& params, UINT index, std::u16string& out) {
        Variant value;
        const HRESULT hr = Arg(params, index, VT_BSTR, value);
        if (FAILED(hr)) return hr;
        const BSTR text = V_BSTR(value.Get());
        out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
        return S_OK;
    }

    // Argument 0 as an index into `count` items; E_INVALIDARG when it is none.
    static HRESULT IndexArg(const DISPPARAMS& params, int count, int& index) {
        Variant value;
        if (const HRESULT hr = Arg(params, 0, VT_I4, value); FAILED(hr)) return hr;
        index = V_I4(value.Get());
        return index >= 0 && index < count ? S_OK : E_INVALIDARG;
    }

    // A byte array read two bytes at a time as UTF-16 units, as automation
    // hands a byte array to a string parameter.
    static HRESULT BytesToString(SAFEARRAY* array, Variant& out) {
        if (!array || SafeArrayGetDim(array) != 1) return DISP_E_TYPEMISMATCH;
        const ULONG bytes = array->rgsabound[0].cElements;
        Bstr text;
        if (bytes == 0) {
            text.Reset(SysAllocStringByteLen(nullptr, 0));
        } else {
            const SafeArrayDataLock lock(array);
            if (!lock.Data()) return E_UNEXPECTED;
            text.Reset(SysAllocStringByteLen(static_cast<const char*>(lock.Data()), bytes));
        }
        if (!text.IsValid()) return E_OUTOFMEMORY;
        VARIANT* value = out.Reset();
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = text.Detach();
        return S_OK;
    }

    static HRESULT ReturnString(std::u16string_view text, VARIANT* result) {
        const BSTR value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                             static_cast<UINT>(text.size()));
        if (!value) return E_OUTOFMEMORY;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = value;
        return S_OK;
    }
    static HRESULT ReturnInt(int value, VARIANT* result) {
        V_VT(result) = VT_I4;
        V_I4(result) = value;
        return S_OK;
    }
    static HRESULT ReturnBool(bool value, VARIANT* result) {
        V_VT(result) = VT_BOOL;
        V_BOOL(result) = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    static HRESULT ReturnObject(DispatchObject* object, VARIANT* result) {
        if (!object) return E_OUTOFMEMORY;
        V_VT(result) = VT_DISPATCH;
        V_DISPATCH(result) = object;  // its first reference goes to the caller
        return S_OK;
    }

private:
    const MemberName* members_;
    std::size_t count_;
};

#endif
