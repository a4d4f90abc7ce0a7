// What running out of memory is, for the whole program: the allocator failed
// (std::bad_alloc), or a string or container could not grow that far
// (std::length_error). An event handler tells the user so, and a method of
// our COM objects answers E_OUTOFMEMORY; any other exception is a failure of
// its own kind to both.
#ifndef VELMORA_WIN_OUTOFMEMORY_H
#define VELMORA_WIN_OUTOFMEMORY_H

#include <new>
#include <stdexcept>

// Whether the exception being handled means running out of memory. Call it
// only inside a catch block; it lets nothing escape.
inline bool CaughtOutOfMemory() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::length_error&) {
        return true;
    } catch (...) {
        return false;
    }
}

#endif
