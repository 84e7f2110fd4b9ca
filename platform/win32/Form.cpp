/*
 * Implements the top-level window of a form on Win32 and the TForm methods that drive it. Messages
 * reach WindowProc, which finds the form object through a window property; OnMessage first offers
 * them to the child control they concern and then handles closing, painting, density, activation,
 * minimising and menu commands. The setters of TForm store a value in the implementation object
 * and then have the window resized or repainted from it. The frame is worked out from the stored
 * client size, border style, menu and density, so these must be set before ApplyFrame runs. Tab
 * order and last focused control decide where the keyboard goes.
 */
#include "Win32FormImpl.h"

#include "Density.h"
#include "MenuImpl.h"
#include "Placement.h"
#include "SystemCall.h"
#include "Text.h"
#include "Win32ApplicationImpl.h"
#include "platform/Application.h"
#include "platform/Guard.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {

namespace {

constexpr wchar_t kFormClass[] = L"LeontiefForm";
// The window property under which the constructor stores the object's pointer and From looks it
// up. It shares its text with the class name, but the two are used independently.
constexpr wchar_t kFormProperty[] = L"LeontiefForm";

// There is no sizing border and no maximise box, so the user cannot resize the window; its size
// comes from ApplyFrame and from density changes.
constexpr DWORD kSingleFrame =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kNoFrame = WS_POPUP | WS_CLIPCHILDREN;

// The static local makes the registration run once, at the first form. The class has no background
// brush because OnMessage fills the background itself, and its procedure is the default one
// because the constructor subclasses each window.
void RegisterFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kFormClass;
        RegisterWindowClass(windowClass);
        return true;
    }();
    (void)registered;
}

// IsWindowVisible also looks at the ancestors, so nothing on a hidden form or panel is usable.
// IsWindowEnabled looks at the window's own state.
bool Usable(HWND window) {
    return IsWindowVisible(window) && IsWindowEnabled(window);
}

bool IsPress(UINT mouseMessage) {
    return mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN ||
           mouseMessage == WM_MBUTTONDOWN;
}

} // namespace

// Notifications of a control arrive at its parent; this hands them back to the control. Where the
// handle lies depends on the message: in lParam itself, or inside the structure lParam points to.
// `result` is to be used only when true is returned; on false the caller goes on with its own
// handling.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    default:
        return false;
    }
    ControlImpl* control = ControlImpl::From(child);
    return control != nullptr && control->OnReflected(message, wParam, lParam, result);
}

Win32FormImpl::Win32FormImpl(TForm& owner) : FormImpl(owner) {
    RegisterFormClass();
    HWND applicationWindow = Application != nullptr ? Win32Impl(*Application).Window() : nullptr;
    // The window starts with no size, and ApplyFrame gives it one later. The application's window,
    // if there is one, becomes its owner, which keeps the form above it.
    window_ =
        Checked(CreateWindowExW(0, kFormClass, L"", kSingleFrame, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                                0, applicationWindow, nullptr, ModuleInstance(), nullptr),
                "CreateWindowExW");
    // The property has to be there before the subclass is installed, as WindowProc finds the
    // object through it. Messages sent during CreateWindowExW itself go to the default procedure.
    SetPropW(window_, kFormProperty, this);
    dpi = WindowDpi(window_);
    SetWindowSubclass(window_, &Win32FormImpl::WindowProc, 0, 0);
    if (Application != nullptr && !Application->Icon().IsNull()) {
        const IconImpl* icon = Application->Icon().Impl();
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->large));
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon->small));
    }
}

Win32FormImpl::~Win32FormImpl() {
    // With the property gone first, a message sent during the rest of the teardown finds no object
    // and takes the default path in WindowProc.
    RemovePropW(window_, kFormProperty);
    RemoveWindowSubclass(window_, &Win32FormImpl::WindowProc, 0);
    // The menu bar is its menu's to destroy, not the window's.
    SetMenu(window_, nullptr);
    DestroyWindow(window_);
}

Win32FormImpl* Win32FormImpl::From(HWND window) {
    return window != nullptr ? static_cast<Win32FormImpl*>(GetPropW(window, kFormProperty))
                             : nullptr;
}

void Win32FormImpl::ControlAdded(ControlImpl& control) {
    tabOrder_.push_back(&control);
}

// Removes every trace of the control, the default button included, so that no pointer to it is
// left behind. A control that was never added is simply not found.
void Win32FormImpl::ControlRemoved(ControlImpl& control) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), &control), tabOrder_.end());
    if (defaultButton == &control) {
        defaultButton = nullptr;
    }
}

// The control is taken out before `before` is looked up, since erasing would invalidate the
// iterator and the control must not appear twice. With the order A, B, C, placing A after B gives
// B, A, C. If `before` is not in the list, the control goes to the end.
void Win32FormImpl::PlaceInTabOrderAfter(const ControlImpl& before, ControlImpl& control) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), &control), tabOrder_.end());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &before);
    tabOrder_.insert(at == tabOrder_.end() ? at : at + 1, &control);
}

// Collects the controls that can take the focus now, then steps from the focused one and wraps
// round at either end. If the focus is on none of them, forwards starts at the first and backwards
// at the last.
void Win32FormImpl::MoveFocus(bool backwards) {
    std::vector<ControlImpl*> stops;
    for (ControlImpl* control : tabOrder_) {
        // A control on a hidden panel is hidden too.
        if (control->TabStop() && Usable(control->Window()) && IsWindowVisible(control->Window())) {
            stops.push_back(control);
        }
    }
    if (stops.empty()) {
        return;
    }
    const ControlImpl* current = ControlImpl::Owning(GetFocus());
    auto at = std::find(stops.begin(), stops.end(), current);
    std::size_t next = 0;
    if (at != stops.end()) {
        const auto index = static_cast<std::size_t>(at - stops.begin());
        // Adding the size before subtracting 1 keeps the unsigned index from going below zero.
        // With three stops, backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives
        // 3 % 3 = 0.
        next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    } else if (backwards) {
        next = stops.size() - 1;
    }
    stops[next]->TakeFocus();
}

void Win32FormImpl::FocusFirst() {
    for (ControlImpl* control : tabOrder_) {
        if (control->TabStop() && Usable(control->Window())) {
            control->TakeFocus();
            return;
        }
    }
    // With no control able to take it, the focus goes to the window itself, so that key presses
    // still arrive at this form.
    SetFocus(window_);
}

// The menu is stored before ApplyFrame, which counts the height of a menu bar only when menu_ is
// set. Null takes the bar away and shrinks the outer window accordingly.
void Win32FormImpl::SetMenuBar(HMENU menu) {
    menu_ = menu;
    SetMenu(window_, menu);
    ApplyFrame();
}

void Win32FormImpl::ApplyFrame() {
    const DWORD style = framed ? kSingleFrame : kNoFrame;
    // The style is replaced as a whole, so WS_VISIBLE is carried over from the current one;
    // without that a shown window would lose its visible state.
    SetWindowLongW(window_, GWL_STYLE,
                   static_cast<LONG>(style | (GetWindowLongW(window_, GWL_STYLE) & WS_VISIBLE)));
    // A window without a frame (the splash) is never activated: it has nothing to type into,
    // and the activation it held would keep the keyboard from the window shown after it.
    SetWindowLongW(window_, GWL_EXSTYLE, framed ? 0 : WS_EX_NOACTIVATE);
    // The client rectangle starts at 0, 0, so the frame reaches into negative coordinates and the
    // outer size is a difference. A frame of -8, -31, 308, 208 round a client of 300 by 200 gives
    // 316 by 239.
    const RECT frame = FrameAround({0, 0, Scaled(clientWidth), Scaled(clientHeight)}, style,
                                   menu_ != nullptr, 0, dpi);
    // SWP_FRAMECHANGED makes the system apply the styles set above; until then it goes on using
    // the cached frame.
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    KeepClientHeight();
}

// A menu bar too narrow for its items takes a second line: the client area keeps its size.
void Win32FormImpl::KeepClientHeight() {
    RECT client;
    GetClientRect(window_, &client);
    // The client rectangle's top is zero, so its bottom is its height. If 400 pixels are wanted
    // and a wrapped menu leaves 380, the outer window grows by 20. A client area that is already
    // high enough is left alone.
    const int missing = Scaled(clientHeight) - client.bottom;
    if (missing > 0) {
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The new density is stored first, ahead of everything that scales by it. The window takes the
// rectangle the system suggests, then the controls are placed and redrawn for the new density.
void Win32FormImpl::DensityChanged(int newDpi, const RECT& suggested) {
    dpi = newDpi;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    KeepClientHeight();
    // Every control of the window, those on panels too, is in the tab order.
    for (ControlImpl* control : tabOrder_) {
        control->ApplyBounds();
        control->LooksChanged();
    }
    InvalidateRect(window_, nullptr, TRUE);
}

// A window without a frame (the splash) comes up in front but is never activated (ApplyFrame).
void Win32FormImpl::ShowNative() {
    ShowWindow(window_, framed ? SW_SHOW : SW_SHOWNOACTIVATE);
}

void Win32FormImpl::HideNative() {
    ShowWindow(window_, SW_HIDE);
}

void Win32FormImpl::Raise() {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | (framed ? 0 : SWP_NOACTIVATE));
}

// SetForegroundWindow and SetActiveWindow normally lead to WM_ACTIVATE, and so to Activated, which
// places the focus.
void Win32FormImpl::Activate() {
    if (!framed) {
        return;
    }
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    // Already active (the system gave a closed box's owner the activation back), it was not
    // told again.
    if (GetActiveWindow() == window_ && !IsChild(window_, GetFocus())) {
        FocusLastOrFirst();
    }
}

bool Win32FormImpl::IsActive() const {
    return GetActiveWindow() == window_;
}

bool Win32FormImpl::CanActivate() const {
    return framed && IsWindowVisible(window_) && !IsIconic(window_) && IsWindowEnabled(window_);
}

bool Win32FormImpl::IsMinimised() const {
    return IsIconic(window_) != FALSE;
}

// Does nothing when the state is already right. Otherwise ShowWindow brings a WM_SIZE, through
// which OnMessage reports the change to the application.
void Win32FormImpl::SetMinimised(bool minimised) {
    if (minimised != IsMinimised()) {
        ShowWindow(window_, minimised ? SW_MINIMIZE : SW_RESTORE);
    }
}

void Win32FormImpl::PlaceInTheMiddle() {
    platform::PlaceInTheMiddle(window_);
}

// Disabling the window takes the focus from its control: the activation after the box gives it
// back.
void Win32FormImpl::SetBlocked(bool blocked) {
    if (blocked) {
        HWND focus = GetFocus();
        // A focus in another window says nothing about this form, so lastFocus_ then keeps the
        // control it had.
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
    }
    EnableWindow(window_, blocked ? FALSE : TRUE);
}

// On losing the activation it remembers the focused control; on gaining it, it tells the
// application which form is in front and gives the focus back.
void Win32FormImpl::Activated(bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
        return;
    }
    if (Application != nullptr) {
        Application->Impl().BroughtToFront(*this);
    }
    FocusLastOrFirst();
}

void Win32FormImpl::FocusLastOrFirst() {
    // The remembered handle may since have been destroyed, hidden or disabled, or reused by the
    // system for some other window, so it is checked again before use.
    if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(window_, lastFocus_) &&
        Usable(lastFocus_)) {
        SetFocus(lastFocus_);
    } else {
        FocusFirst();
    }
}

LRESULT CALLBACK Win32FormImpl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR) {
    Win32FormImpl* self = From(window);
    if (self == nullptr) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT Win32FormImpl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT reflected = 0;
    if (ReflectToChild(message, wParam, lParam, reflected)) {
        return reflected;
    }
    switch (message) {
    case WM_CLOSE:
        // The window system asks; the form decides, and the window is never destroyed here.
        form.Close();
        return 0;
    // Returning 1 tells the system that the background is done; the window class has no brush to
    // do it with.
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(window_, &area);
        FillArea(reinterpret_cast<HDC>(wParam), area, ToColorRef(color));
        return 1;
    }
    case WM_DPICHANGED:
        DensityChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    // The default handling of WM_ACTIVATE would put the focus on the window itself, so it is not
    // called after Activated has chosen a control.
    case WM_ACTIVATE:
        Activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    // HTERROR is negative (-2) while LOWORD yields an unsigned 65534, so the comparison needs the
    // cast to short.
    case WM_SETCURSOR:
        // A press on a window that a box blocks brings the box to the front with the focus.
        if (static_cast<short>(LOWORD(lParam)) == HTERROR && IsPress(HIWORD(lParam)) &&
            !IsWindowEnabled(window_) && Application != nullptr) {
            Win32Impl(*Application).BringModalBoxToFront(window_);
        }
        break;
    // The system uses the low four bits of the command for itself, hence the mask. For the main
    // form the default handling is skipped and the application takes over. For another form
    // minimised_ is set before the default minimises it, so that the WM_SIZE that follows does not
    // report the same change again.
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && Application != nullptr) {
            // The main window stands for the whole program: its windows go and come back with it.
            if (Application->MainForm() == &form) {
                Application->Impl().MinimisedChanged(*this, true);
                return 0;
            }
            minimised_ = true;
            Application->Impl().MinimisedChanged(*this, true);
        }
        break;
    // minimised_ holds the state last noted, so a WM_SIZE that leaves it unchanged, such as an
    // ordinary resize, reports nothing.
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED && !minimised_) {
            minimised_ = true;
            if (Application != nullptr) {
                Application->Impl().MinimisedChanged(*this, true);
            }
        } else if (wParam != SIZE_MINIMIZED && minimised_) {
            minimised_ = false;
            if (Application != nullptr) {
                Application->Impl().MinimisedChanged(*this, false);
            }
        }
        break;
    // A menu item comes with no window handle in lParam and a zero high word; the low word is its
    // command number.
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            RunMenuCommand(LOWORD(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(window_, message, wParam, lParam);
}

// The vocabulary's form.

TForm::TForm() : impl_(std::make_unique<Win32FormImpl>(*this)) {
    SetContainer(Win32Impl(*this));
    Win32Impl(*this).ApplyFrame();
}

void TForm::SetCaption(const std::string& caption) {
    SetWindowTextW(Win32Impl(*this).Window(), Wide(caption).c_str());
}

// The buffer has one character more than the text for the terminator that GetWindowTextW writes,
// and is then cut back: a caption of 4 characters takes a buffer of 5.
std::string TForm::Caption() const {
    const int length = GetWindowTextLengthW(Win32Impl(*this).Window());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(Win32Impl(*this).Window(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Utf8(text);
}

void TForm::SetClientSize(int width, int height) {
    Win32Impl(*this).clientWidth = width;
    Win32Impl(*this).clientHeight = height;
    Win32Impl(*this).ApplyFrame();
}

// Any style other than Single makes the window frameless, which also stops it from being
// activated.
void TForm::SetBorderStyle(TBorderStyle style) {
    Win32Impl(*this).framed = style == TBorderStyle::Single;
    Win32Impl(*this).ApplyFrame();
}

void TForm::SetFont(const TFont& font) {
    Win32Impl(*this).font = font;
    Win32Impl(*this).LooksChanged();
}

// Invalidating with erasure brings a WM_ERASEBKGND, where the new colour is filled in.
void TForm::SetColor(TColor color) {
    Win32Impl(*this).color = color;
    InvalidateRect(Win32Impl(*this).Window(), nullptr, TRUE);
    Win32Impl(*this).LooksChanged();
}

// RDW_UPDATENOW paints the window and its children before returning, so the change shows even if
// the caller does not get back to the message loop for a while.
void TForm::Update() {
    RedrawWindow(Win32Impl(*this).Window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

} // namespace platform
