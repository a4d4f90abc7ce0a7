// One owner for every plain Win32 handle: a handle type, the call that frees
// it and the value that means "none" make a traits type, and UniqueHandle
// frees what it holds on every path. `Detach` hands the handle over (the
// owner forgets it), `Reset` frees it (and may take a new one).
//
//   UniqueHandle<FontTraits> font(CreateFontIndirect(&description));
//   SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
#ifndef VELMORA_WIN_OWNER_H
#define VELMORA_WIN_OWNER_H

#include <windows.h>

#include <utility>

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle owned) : handle_(owned) {}
    ~UniqueHandle() { Reset(); }
    // Move-only: two owners would free one handle twice.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    bool IsValid() const { return handle_ != Traits::Invalid(); }
    // Hands the handle over: the caller (or the system) owns it from now on.
    Handle Detach() { return std::exchange(handle_, Traits::Invalid()); }
    // Frees the handle held, if any, and takes `owned` in its place.
    void Reset(Handle owned = Traits::Invalid()) {
        const Handle old = std::exchange(handle_, owned);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

private:
    Handle handle_ = Traits::Invalid();
};

struct FontTraits {
    using Handle = HFONT;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle font) { DeleteObject(font); }
};

struct RegionTraits {
    using Handle = HRGN;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle region) { DeleteObject(region); }
};

struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle icon) { DestroyIcon(icon); }
};

struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle block) { GlobalFree(block); }
};

using UniqueFont = UniqueHandle<FontTraits>;
using UniqueRegion = UniqueHandle<RegionTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueGlobal = UniqueHandle<GlobalMemoryTraits>;

#endif
