// Entries of the system's libraries that only some runs need (the shell's About box, the
// screen readers' objects), loaded at their first use rather than at start-up: each library
// loaded at start costs the program a megabyte or more of memory. Private to the layer.
#pragma once

#include <windows.h>

namespace platform {

// The entry `name` of the system library `library`, loaded once; null when it has none.
template <class Function> Function SystemEntry(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    if (module == nullptr) {
        return nullptr;
    }
    // Through void*, as GetProcAddress gives every entry one type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace platform
