// Owners for COM and automation resources: a thread's COM and OLE
// initialisation, COM object references, BSTRs, VARIANTs, the strings of an
// automation exception and locked SAFEARRAY data. Each frees its resource on
// every path; `Detach` hands it over, `Reset` frees it. Each is move-only or
// fixed to its scope, as its comment says.
#ifndef VELMORA_WIN_COMOWNERS_H
#define VELMORA_WIN_COMOWNERS_H

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <utility>

#include "win/Owner.h"

// One initialisation of COM (or OLE) on the calling thread, paired with
// exactly one uninitialisation when (and only when) it succeeded. S_FALSE
// (already initialised) counts as a success: it raised the thread's count too.
// Move-less and copy-less: a copy would uninitialise twice.
template <HRESULT (*Initialize)(), void (*Uninitialize)()>
class ScopedInitialization {
public:
    ScopedInitialization() : hr_(Initialize()) {}
    ~ScopedInitialization() {
        if (SUCCEEDED(hr_)) Uninitialize();
    }
    ScopedInitialization(const ScopedInitialization&) = delete;
    ScopedInitialization& operator=(const ScopedInitialization&) = delete;

private:
    HRESULT hr_;
};

inline HRESULT InitializeCom() { return CoInitialize(nullptr); }
inline void UninitializeCom() { CoUninitialize(); }
inline HRESULT InitializeOle() { return OleInitialize(nullptr); }
inline void UninitializeOle() { OleUninitialize(); }

using ScopedCoInit = ScopedInitialization<InitializeCom, UninitializeCom>;
using ScopedOleInit = ScopedInitialization<InitializeOle, UninitializeOle>;

// A COM object reference: empty, or one counted reference to an object that
// answers `Interface`. Move-only: a second reference is taken explicitly
// (CopyObjectRef), since an implicit AddRef is too easy to miss.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    // Takes over one reference that the caller already holds.
    explicit ComRef(Interface* owned) : p_(owned) {}
    ~ComRef() { Reset(); }
    ComRef(ComRef&& other) noexcept : p_(other.Detach()) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = other.Detach();
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* Get() const { return p_; }
    bool IsEmpty() const { return p_ == nullptr; }
    // Hands the reference over: the caller owns it from now on.
    Interface* Detach() { return std::exchange(p_, nullptr); }
    // Gives the reference back; the reference is empty afterwards.
    void Reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    // Gives the reference back and hands out the place for a new one, for a
    // call that returns its reference through an out-parameter:
    //   ComRef<IDispatch> object;
    //   hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(object.Put()));
    Interface** Put() {
        Reset();
        return &p_;
    }

private:
    Interface* p_ = nullptr;
};

// An automation object reference: an object that answers IDispatch.
using ObjectRef = ComRef<IDispatch>;

struct BstrTraits {
    using Handle = BSTR;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle text) { SysFreeString(text); }
};

// An owned BSTR. A null BSTR is the empty string to automation.
using Bstr = UniqueHandle<BstrTraits>;

// An owned VARIANT: starts VT_EMPTY and is cleared when it goes or is reused.
// Move-only: a copy of a VARIANT can fail (arrays are duplicated), so it is
// made explicitly with CopyVariant.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    ~Variant() { VariantClear(&v_); }
    Variant(Variant&& other) noexcept {
        v_ = other.v_;
        VariantInit(&other.v_);
    }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            VariantClear(&v_);
            v_ = other.v_;
            VariantInit(&other.v_);
        }
        return *this;
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    const VARIANT* Get() const { return &v_; }
    VARIANT* Get() { return &v_; }
    // Clears the value and hands out the VARIANT to be filled (an out-parameter).
    VARIANT* Reset() {
        VariantClear(&v_);
        return &v_;
    }
    VARTYPE Type() const { return V_VT(&v_); }

private:
    VARIANT v_;
};

// The EXCEPINFO of one automation call, whose strings are freed with it.
// Fixed to its scope: it belongs to the call that fills it.
class ExceptionInfo {
public:
    ExceptionInfo() = default;
    ~ExceptionInfo() { Reset(); }
    ExceptionInfo(const ExceptionInfo&) = delete;
    ExceptionInfo& operator=(const ExceptionInfo&) = delete;

    // Frees what a call left and hands out the EXCEPINFO to be filled.
    EXCEPINFO* Reset() {
        SysFreeString(info_.bstrSource);
        SysFreeString(info_.bstrDescription);
        SysFreeString(info_.bstrHelpFile);
        info_ = EXCEPINFO{};
        return &info_;
    }
    // The error the call raised (after a DISP_E_EXCEPTION): its status code,
    // or its error number as a script engine's error; S_OK when it names none.
    HRESULT Error() {
        if (info_.pfnDeferredFillIn) {
            const auto fill = std::exchange(info_.pfnDeferredFillIn, nullptr);
            fill(&info_);
        }
        if (info_.scode != 0) return info_.scode;
        return info_.wCode != 0 ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, info_.wCode) : S_OK;
    }

private:
    EXCEPINFO info_ = {};
};

// SafeArrayAccessData for one scope; the data pointer is null when it failed.
// Fixed to its scope: the lock belongs to the code that reads the data.
class SafeArrayDataLock {
public:
    explicit SafeArrayDataLock(SAFEARRAY* array) : array_(array) {
        if (FAILED(SafeArrayAccessData(array_, &data_))) data_ = nullptr;
    }
    ~SafeArrayDataLock() {
        if (data_) SafeArrayUnaccessData(array_);
    }
    SafeArrayDataLock(const SafeArrayDataLock&) = delete;
    SafeArrayDataLock& operator=(const SafeArrayDataLock&) = delete;
    void* Data() const { return data_; }

private:
    SAFEARRAY* array_;
    void* data_ = nullptr;
};

#endif
