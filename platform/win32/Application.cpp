#include "Win32ApplicationImpl.h"

#include "SystemCall.h"

#include "ControlImpl.h"
#include "Text.h"
#include "Win32FormImpl.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorReport.h"
#include "platform/Guard.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace platform {

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kApplicationClass[] = L"LeontiefApplication";
// Posted to the application window: run what waits for the messages pending now.
constexpr UINT kRunLater = WM_APP + 1;

HICON LoadProgramIcon(int size) {
    return static_cast<HICON>(
        LoadImageW(ModuleInstance(), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

struct BoxSearch {
    HWND program;
    HWND blocked;
    HWND box;
};

// A box is a visible, enabled top-level window of the program that is no form, owned by the
// application window or by the blocked window itself (the About box).
BOOL CALLBACK FindBox(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<BoxSearch*>(searchAddress);
    const HWND owner = GetWindow(window, GW_OWNER);
    if (window != search.program && Win32FormImpl::From(window) == nullptr &&
        IsWindowVisible(window) && IsWindowEnabled(window) &&
        (owner == search.program || (owner != nullptr && owner == search.blocked) ||
         (search.blocked == nullptr && owner != nullptr))) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

IconImpl::~IconImpl() {
    for (HICON icon : {large, small}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

Win32ApplicationImpl::Win32ApplicationImpl(DecimalSeparatorSource readSeparator)
    : readDecimalSeparator(std::move(readSeparator)) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32ApplicationImpl::WindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = kApplicationClass;
    RegisterWindowClass(windowClass);
    // Shown but of no size: the program's one taskbar button; the forms it owns have none.
    window_ = Checked(
        CreateWindowExW(0, kApplicationClass, L"",
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0, 0,
                        0, 0, nullptr, nullptr, ModuleInstance(), nullptr),
        "CreateWindowExW");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    ReadDecimalSeparator();
}

Win32ApplicationImpl::~Win32ApplicationImpl() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void Win32ApplicationImpl::ReadDecimalSeparator() {
    decimalSeparator = readDecimalSeparator();
}

// Any change of the system's settings may have been one of the regional settings, and a new
// taskbar (after the shell restarted) may come with new ones: the thread's locale goes back to
// the user's default, and the separator is read again.
void Win32ApplicationImpl::RegionalSettingsMayHaveChanged() {
    SetThreadLocale(GetUserDefaultLCID());
    ReadDecimalSeparator();
}

void Win32ApplicationImpl::Later(std::function<void()> action) {
    later_.push_back(std::move(action));
    if (later_.size() == 1) {
        PostMessageW(window_, kRunLater, 0, 0);
    }
}

void Win32ApplicationImpl::RunLater() {
    for (const auto& action : std::exchange(later_, {})) {
        action();
    }
}

void Win32ApplicationImpl::RunMessages() {
    while (!terminated) {
        Application->HandleMessage();
    }
}

// Wakes the loop, should it be waiting.
void Win32ApplicationImpl::EndRun() {
    PostMessageW(window_, WM_NULL, 0, 0);
}

void Win32ApplicationImpl::MinimiseAlong(const std::vector<FormImpl*>&, bool minimised) {
    if (minimised) {
        ShowWindow(window_, SW_MINIMIZE);
    }
}

bool Win32ApplicationImpl::BringModalBoxToFront(HWND blocked) {
    BoxSearch search{window_, blocked, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) {
        return false;
    }
    if (IsIconic(search.box)) {
        ShowWindow(search.box, SW_RESTORE);
    }
    SetWindowPos(search.box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(search.box);
    SetActiveWindow(search.box);
    return true;
}

// The forms' dialog manager, the layer's own rather than IsDialogMessageW: the forms' tab order
// is no order of their child windows (the names window's fields go 1, 2, 3, 5, 4), and their
// default button is drawn by the layer. Tab and Shift+Tab walk the tab order, an edit field
// selecting its text as it takes the focus; Enter presses the default button. No form has a
// cancel button or a group of buttons, so Escape and the arrow keys stay with the controls.
bool Win32ApplicationImpl::ProgramKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    Win32FormImpl* form = Win32FormImpl::From(top);
    if (form == nullptr) {
        return false;
    }
    if (message.wParam == VK_TAB && !control && !alt) {
        form->MoveFocus(shift);
        return true;
    }
    if (message.wParam == VK_RETURN && !shift && !control && !alt &&
        form->defaultButton != nullptr && IsWindowVisible(form->defaultButton->Window()) &&
        IsWindowEnabled(form->defaultButton->Window())) {
        SendMessageW(form->defaultButton->Window(), BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

void Win32ApplicationImpl::Dispatch(MSG& message) {
    if (ProgramKey(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

LRESULT CALLBACK Win32ApplicationImpl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    auto* self = reinterpret_cast<Win32ApplicationImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Sent to every top-level window when the shell makes its taskbar anew.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (self != nullptr && taskbarCreated != 0 && message == taskbarCreated) {
        self->RegionalSettingsMayHaveChanged();
        return 0;
    }
    if (self != nullptr) {
        switch (message) {
        case WM_SETTINGCHANGE:
            self->RegionalSettingsMayHaveChanged();
            break;
        case WM_ACTIVATE:
            // Chosen on the taskbar: an open box, else the program's front window takes the
            // activation.
            if (LOWORD(wParam) != WA_INACTIVE) {
                if (!self->BringModalBoxToFront(nullptr)) {
                    self->ActivateTopmostBut(nullptr);
                }
                return 0;
            }
            break;
        case kRunLater:
            self->RunLater();
            return 0;
        case WM_SIZE:
            // The program's restore from the taskbar is the main window's.
            if ((wParam == SIZE_MINIMIZED) != self->minimised_) {
                self->minimised_ = wParam == SIZE_MINIMIZED;
                if (!self->minimised_ && self->mainForm != nullptr) {
                    self->MinimisedChanged(Win32Impl(*self->mainForm), false);
                }
            }
            break;
        case WM_CLOSE:
            // Closing the taskbar button closes the main window, as its own close does.
            if (self->mainForm != nullptr) {
                self->mainForm->Close();
            }
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND BoxOwner() {
    return Application != nullptr ? Win32Impl(*Application).Window() : nullptr;
}

// The vocabulary's application.

std::unique_ptr<ApplicationImpl> MakeApplicationImpl(DecimalSeparatorSource readSeparator) {
    return std::make_unique<Win32ApplicationImpl>(std::move(readSeparator));
}

void TApplication::Initialize() {
    if (FindResourceW(ModuleInstance(), L"MAINICON", reinterpret_cast<LPCWSTR>(RT_GROUP_ICON)) ==
        nullptr) {
        return;
    }
    auto icon = std::make_shared<IconImpl>();
    icon->large = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
    icon->small = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
    Win32Impl(*this).icon = TIcon(icon);
    SendMessageW(Win32Impl(*this).Window(), WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(icon->large));
    SendMessageW(Win32Impl(*this).Window(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon->small));
}

void TApplication::SetTitle(const std::string& title) {
    impl_->title = title;
    SetWindowTextW(Win32Impl(*this).Window(), Wide(title).c_str());
}

TIcon TApplication::Icon() const {
    return Win32Impl(*this).icon;
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            Terminate();
            return;
        }
        Win32Impl(*this).Dispatch(message);
    }
}

void TApplication::HandleMessage() {
    MSG message;
    // Blocks in the system until a message comes: no processor time while there is none.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        Terminate();
        return;
    }
    Win32Impl(*this).Dispatch(message);
    ProcessMessages();
}

} // namespace platform
