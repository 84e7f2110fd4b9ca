// The program's resources, and the regional settings it reads.
#include "ControlImpl.h"
#include "Text.h"
#include "platform/DecimalSeparator.h"
#include "platform/ResourceText.h"

namespace platform {

namespace {

// ":/HELP" names the resource HELP.
std::wstring ResourceName(const std::string& resource) {
    // Searching backwards from position 0 tests the start of the string alone; a name without the
    // prefix passes unchanged.
    return Wide(resource.rfind(":/", 0) == 0 ? resource.substr(2) : resource);
}

} // namespace

std::string ResourceText(const std::string& resource) {
    const std::wstring name = ResourceName(resource);
    HRSRC found =
        FindResourceW(ModuleInstance(), name.c_str(), reinterpret_cast<LPCWSTR>(RT_RCDATA));
    // A missing resource gives the same empty string as an empty one.
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(ModuleInstance(), found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    // Resource data carries no terminating zero of its own, so the length comes from the resource,
    // and zero bytes inside it are kept.
    return std::string(static_cast<const char*>(bytes), SizeofResource(ModuleInstance(), found));
}

// Null when the picture cannot be loaded; otherwise the caller owns the bitmap and has to delete
// it. The zero sizes keep the picture's own.
HBITMAP LoadPictureResource(const std::string& resource) {
    return static_cast<HBITMAP>(LoadImageW(ModuleInstance(), ResourceName(resource).c_str(),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

char ReadDecimalSeparator() {
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0) {
        return '.';
    }
    std::u16string text;
    for (const wchar_t* at = symbol; *at != L'\0'; ++at) {
        text += static_cast<char16_t>(*at);
    }
    return DecimalSeparatorFrom(text);
}

} // namespace platform
