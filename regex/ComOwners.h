// Owners for COM and automation resources: a thread's COM and OLE
// initialisation, IDispatch references, BSTRs, VARIANTs
// and locked SAFEARRAY data. Each frees its resource on every path.
#ifndef VELMORA_REGEX_COMOWNERS_H
#define VELMORA_REGEX_COMOWNERS_H

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <utility>

// One CoInitialize on the calling thread, paired with exactly one CoUninitialize
// when (and only when) it succeeded. S_FALSE (already initialised) counts as a
// success: it raised the thread's count too.
class ScopedCoInit {
public:
    ScopedCoInit() : hr_(CoInitialize(nullptr)) {}
    ~ScopedCoInit() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    // Copying would uninitialise twice.
    ScopedCoInit(const ScopedCoInit&) = delete;
    ScopedCoInit& operator=(const ScopedCoInit&) = delete;
    HRESULT Result() const { return hr_; }

private:
    HRESULT hr_;
};

// OleInitialize for the calling thread for one scope, paired with exactly one
// OleUninitialize when it succeeded.
class ScopedOleInit {
public:
    ScopedOleInit() : hr_(OleInitialize(nullptr)) {}
    ~ScopedOleInit() {
        if (SUCCEEDED(hr_)) OleUninitialize();
    }
    ScopedOleInit(const ScopedOleInit&) = delete;
    ScopedOleInit& operator=(const ScopedOleInit&) = delete;

private:
    HRESULT hr_;
};

// An automation object reference: empty, or one counted reference to an object
// that answers IDispatch. Move-only; CopyObjectRef takes a second reference.
class ObjectRef {
public:
    ObjectRef() = default;
    // Takes over one reference that the caller already holds.
    explicit ObjectRef(IDispatch* owned) : p_(owned) {}
    ~ObjectRef() { Release(); }
    ObjectRef(ObjectRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ObjectRef& operator=(ObjectRef&& other) noexcept {
        if (this != &other) {
            Release();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    // Copying must be explicit (CopyObjectRef): an implicit AddRef is too easy to miss.
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;

    IDispatch* Get() const { return p_; }
    bool IsEmpty() const { return p_ == nullptr; }
    void Release() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }

private:
    IDispatch* p_ = nullptr;
};

// An owned BSTR. A null BSTR is the empty string to automation.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(BSTR owned) : b_(owned) {}
    ~Bstr() { SysFreeString(b_); }
    Bstr(Bstr&& other) noexcept : b_(std::exchange(other.b_, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        if (this != &other) {
            SysFreeString(b_);
            b_ = std::exchange(other.b_, nullptr);
        }
        return *this;
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return b_; }
    BSTR Detach() { return std::exchange(b_, nullptr); }

private:
    BSTR b_ = nullptr;
};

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

// SafeArrayAccessData for one scope; the data pointer is null when it failed.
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
