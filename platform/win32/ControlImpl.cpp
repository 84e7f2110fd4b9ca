/*
 * Turns windows into control objects and back, and carries each message from one to the other. The
 * constructor makes the window, ties the object to it by a window property and subclasses it;
 * WindowProc then finds the object by that property and calls OnMessage, which paints drawn
 * controls through a memory bitmap and leaves the rest to the default procedure. Either the object
 * or its window may go first, and each path undoes the tie. The TControl methods at the end work
 * through this object, and sizes and fonts pass through the density scaling.
 */
#include "ControlImpl.h"
#include "SystemCall.h"

#include "Text.h"
#include "Win32FormImpl.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace platform {

namespace {

constexpr wchar_t kControlClass[] = L"LeontiefControl";
constexpr wchar_t kControlProperty[] = L"LeontiefControl";

// The function-local static registers the class on the first call only, so every constructor can
// call this before it makes its window.
void RegisterControlClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Double clicks arrive as such, so a panel can tell the second press of one.
        windowClass.style = CS_DBLCLKS;
        // The class has no behaviour of its own: the subclass procedure put on each window
        // supplies it.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kControlClass;
        RegisterWindowClass(windowClass);
        return true;
    }();
    (void)registered;
}

} // namespace

int ScreenDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

HINSTANCE ModuleInstance() {
    return GetModuleHandleW(nullptr);
}

// MulDiv rounds to the nearest whole pixel: 13 designed pixels at 120 dots per inch are 16.25, so
// 16.
int Scaled(int designed, int dpi) {
    return MulDiv(designed, dpi, 96);
}

int Scaled(int designed) {
    return Scaled(designed, ScreenDpi());
}

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color)) {
        return GetSysColor(static_cast<int>(color & 0xFFu));
    }
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

// The cache owns the handles and several controls may share one, so callers must not delete what
// they get. The density is part of the key: a height of 12 gives -12 at 96 and -15 at 120.
HFONT FontHandle(const TFont& font, int dpi) {
    static std::map<std::tuple<std::string, int, bool, int>, HFONT> fonts;
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold, dpi);
    const auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    // A negative height is the character height without the internal leading.
    HFONT handle = Checked(
        CreateFontW(-Scaled(font.Height, dpi), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str()),
        "CreateFontW");
    fonts.emplace(key, handle);
    return handle;
}

// With ETO_OPAQUE and no text, ExtTextOutW just fills the rectangle with the background colour, so
// there is no brush to create and delete.
void FillArea(HDC dc, const RECT& area, COLORREF colour) {
    const COLORREF previous = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

// A null parent tells ~ControlImpl not to look for itself in a list that no longer exists.
ContainerImpl::~ContainerImpl() {
    for (ControlImpl* child : children) {
        child->parent = nullptr;
    }
}

void ContainerImpl::LooksChanged() {
    for (ControlImpl* child : children) {
        child->LooksChanged();
    }
}

ControlImpl::ControlImpl(ContainerImpl& parentContainer, const wchar_t* nativeClass, DWORD style,
                         DWORD exStyle)
    : parent(&parentContainer), form(parentContainer.Form()), drawn_(nativeClass == nullptr) {
    RegisterControlClass();
    // Siblings clip each other, and a later control lies over an earlier one, as designed.
    window_ =
        Checked(CreateWindowExW(exStyle, nativeClass != nullptr ? nativeClass : kControlClass, L"",
                                style | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0, 0, 0, 0,
                                parent->ContainerWindow(), nullptr, ModuleInstance(), nullptr),
                "CreateWindowExW");
    // The property comes before the subclass, since WindowProc finds the object through it.
    // Messages sent during CreateWindowExW, WM_CREATE among them, therefore never reach OnMessage.
    SetPropW(window_, kControlProperty, this);
    SetWindowSubclass(window_, &ControlImpl::WindowProc, 0, 0);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    parent->children.push_back(this);
    form.ControlAdded(*this);
}

ControlImpl::~ControlImpl() {
    form.ControlRemoved(*this);
    if (parent != nullptr) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (window_ != nullptr) {
        // The tie is cut before DestroyWindow: the derived part of the object is already gone, and
        // the messages of the destruction must not reach it.
        RemovePropW(window_, kControlProperty);
        RemoveWindowSubclass(window_, &ControlImpl::WindowProc, 0);
        DestroyWindow(window_);
    }
}

ControlImpl* ControlImpl::From(HWND window) {
    return window != nullptr ? static_cast<ControlImpl*>(GetPropW(window, kControlProperty))
                             : nullptr;
}

ControlImpl* ControlImpl::Owning(HWND window) {
    // Stops at the first window that is no child, because GetParent would go on from a top-level
    // window to its owner.
    for (HWND at = window; at != nullptr && (GetWindowLongW(at, GWL_STYLE) & WS_CHILD) != 0;
         at = GetParent(at)) {
        if (ControlImpl* control = From(at)) {
            return control;
        }
    }
    return nullptr;
}

LRESULT CALLBACK ControlImpl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR) {
    ControlImpl* control = From(window);
    if (control == nullptr) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Comes here when the window goes before the object, as when its parent window is destroyed.
    // Clearing window_ keeps the destructor from destroying it again.
    if (message == WM_NCDESTROY) {
        RemovePropW(window, kControlProperty);
        RemoveWindowSubclass(window, &ControlImpl::WindowProc, 0);
        control->window_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return control->OnMessage(message, wParam, lParam);
}

LRESULT ControlImpl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT ControlImpl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        if (drawn_) {
            return 1; // Paint covers every pixel
        }
        break;
    case WM_PAINT:
        if (drawn_) {
            PAINTSTRUCT paint;
            HDC screen = BeginPaint(window_, &paint);
            RECT area;
            GetClientRect(window_, &area);
            // Drawn off the screen first, so nothing flickers.
            HDC dc = CreateCompatibleDC(screen);
            // The bitmap is made to match the screen, as a new memory context is monochrome. At
            // least one pixel each way, since a control starts with no size.
            HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max<LONG>(area.right, 1),
                                                    std::max<LONG>(area.bottom, 1));
            HGDIOBJ previous = SelectObject(dc, bitmap);
            Paint(dc, area);
            BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
            // A bitmap can't be deleted while it is selected, so the old one goes back first.
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
            EndPaint(window_, &paint);
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            AccessibleLooks looks;
            looks.name = accessibleName;
            if (DescribeForScreenReaders(looks)) {
                return AccessibleObjectFor(window_, wParam, std::move(looks));
            }
        }
        break;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(EffectiveFontHandle());
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

bool ControlImpl::DescribeForScreenReaders(AccessibleLooks& looks) {
    return !looks.name.empty();
}

bool ControlImpl::OnReflected(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void ControlImpl::Paint(HDC dc, const RECT& area) {
    FillArea(dc, area, ToColorRef(color));
}

void ControlImpl::LooksChanged() {
    if (!drawn_) {
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(EffectiveFontHandle()), FALSE);
    }
    Invalidate();
}

void ControlImpl::Invalidate() const {
    // InvalidateRect with a null window would redraw every window on the screen.
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

int ControlImpl::Dpi() const {
    return form.dpi;
}

HFONT ControlImpl::EffectiveFontHandle() const {
    return FontHandle(EffectiveFont(), Dpi());
}

int ControlImpl::Scaled(int designed) const {
    return platform::Scaled(designed, Dpi());
}

void ControlImpl::ApplyBounds() {
    MoveWindow(window_, Scaled(left), Scaled(top), Scaled(width), Scaled(height), TRUE);
}

// Needs a parent that still exists. The control becomes the last child and the topmost sibling,
// and is shown again because an inherited font or background now comes from the new parent. `form`
// stays the one given at construction, and with it the density.
void ControlImpl::MoveTo(ContainerImpl& newParent) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = &newParent;
    parent->children.push_back(this);
    SetParent(window_, parent->ContainerWindow());
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyBounds();
    LooksChanged();
}

// The vocabulary's control.

ControlState& StateOf(const TControl& control) {
    return control.Impl();
}

TControl::TControl(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

// Reads the control's own style bit, unlike IsWindowVisible: a control shown on a hidden parent
// still counts as visible.
bool TControl::Visible() const {
    return (GetWindowLongW(impl_->Window(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
    ShowWindow(impl_->Window(), visible ? SW_SHOWNA : SW_HIDE);
}

// Only stored here; OnMessage reads it at the next WM_GETOBJECT.
void TControl::SetAccessibleName(const std::string& name) {
    impl_->accessibleName = Wide(name);
}

void TControl::SetParent(TWinControl& parent) {
    impl_->MoveTo(parent.Container());
}

void TControl::SetFocus() {
    ::SetFocus(impl_->Window());
}

bool TControl::Focused() const {
    return GetFocus() == impl_->Window();
}

// Works in pairs: for a, b, c it places b after a, then c after b. A list of one changes nothing.
void SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous != nullptr) {
            control->Impl().form.PlaceInTabOrderAfter(previous->Impl(), control->Impl());
        }
        previous = control;
    }
}

} // namespace platform
