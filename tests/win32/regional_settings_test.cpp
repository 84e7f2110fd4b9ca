// The decimal separator is read again whenever the system says its settings changed, whatever
// the change, and when the shell makes its taskbar anew, each time after the thread's locale
// went back to the user's default.
#include "Win32TestSupport.h"
#include "platform/Application.h"

#include "Win32ApplicationImpl.h"

#include <gtest/gtest.h>

#include <string>

using platform::Application;

namespace {

TEST(RegionalSettings, TheSeparatorIsReadAgainAtEverySettingsChangeAndNewTaskbar) {
    platform::Win32ApplicationImpl& application = platform::Win32Impl(*Application);
    HWND window = application.Window();
    const auto kept = application.readDecimalSeparator;
    char next = 'a';
    bool localeWasTheUsers = false;
    // The injectable source: a new character at every reading.
    application.readDecimalSeparator = [&] {
        localeWasTheUsers = GetThreadLocale() == GetUserDefaultLCID();
        return next++;
    };
    const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
    const struct {
        const char* what;
        UINT message;
        const wchar_t* area;
    } cases[] = {
        {"the regional settings", WM_SETTINGCHANGE, L"intl"},
        {"a system parameter", WM_SETTINGCHANGE, nullptr},
        {"another area", WM_SETTINGCHANGE, L"Environment"},
        {"a new taskbar", RegisterWindowMessageW(L"TaskbarCreated"), nullptr},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.what);
        const char expected = next;
        SetThreadLocale(german);
        localeWasTheUsers = false;
        SendMessageW(window, change.message, 0, reinterpret_cast<LPARAM>(change.area));
        EXPECT_EQ(Application->DecimalSeparator(), expected);
        EXPECT_TRUE(localeWasTheUsers);
    }
    application.readDecimalSeparator = kept;
    SetThreadLocale(GetUserDefaultLCID());
    application.ReadDecimalSeparator();
}

} // namespace
