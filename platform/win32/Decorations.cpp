// The layer-drawn controls without input: static texts, labels, bevels and pictures. None takes
// the focus, and bevels and labels let the mouse through to what lies beneath.
#include "ControlImpl.h"
#include "Drawing.h"
#include "Text.h"
#include "platform/Bevel.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/StaticText.h"

namespace platform {

namespace {

// Serves both static texts and labels. The framed kind has its own colour, a border and centred,
// wrapped text; the other shows its parent's colour and one line in the chosen alignment.
class CaptionImpl : public ControlImpl {
public:
    CaptionImpl(ContainerImpl& parentContainer, bool framed)
        : ControlImpl(parentContainer, nullptr, 0, 0), framed_(framed) {}

    void Paint(HDC dc, const RECT& area) override {
        if (!framed_) {
            // Nothing of its own: the parent's colour around the text.
            FillArea(dc, area, ToColorRef(parent->BackgroundColor()));
            DrawCaption(dc, area, caption, EffectiveFont(), Dpi(), alignment | DT_SINGLELINE);
            return;
        }
        FillArea(dc, area, ToColorRef(color));
        // The flat border: one pixel of the window frame colour.
        const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        // Right and bottom edges are exclusive, so each strip is one pixel thick: at a height of
        // 20 the lower one covers row 19. The text then gets the area inside the border, 98 by 18
        // for a control of 100 by 20.
        FillArea(dc, {area.left, area.top, area.right, area.top + 1}, frame);
        FillArea(dc, {area.left, area.bottom - 1, area.right, area.bottom}, frame);
        FillArea(dc, {area.left, area.top, area.left + 1, area.bottom}, frame);
        FillArea(dc, {area.right - 1, area.top, area.right, area.bottom}, frame);
        const RECT inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
        DrawCaption(dc, inside, caption, EffectiveFont(), Dpi(), DT_CENTER | DT_WORDBREAK);
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // HTTRANSPARENT makes the system go on to the window beneath, so a label on a panel leaves
        // clicks to the panel. A framed text keeps the mouse for itself.
        if (message == WM_NCHITTEST && !framed_) {
            return HTTRANSPARENT;
        }
        return ControlImpl::OnMessage(message, wParam, lParam);
    }

    std::wstring caption;
    UINT alignment = DT_LEFT;

private:
    bool framed_;
};

// Draws pairs of light and dark lines that look raised or sunken. Whatever the lines leave free
// shows the parent's colour, and no mouse input stops here.
class BevelImpl : public ControlImpl {
public:
    explicit BevelImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, nullptr, 0, 0) {}

    void Paint(HDC dc, const RECT& area) override {
        FillArea(dc, area, ToColorRef(parent->BackgroundColor()));
        const bool raised = style == TBevelStyle::Raised;
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        // The first colour goes to the left or upper line of a pair. Raised puts the light one
        // there and lowered the dark one, as if lit from the top left.
        const COLORREF first = raised ? light : dark;
        const COLORREF second = raised ? dark : light;
        const LONG w = area.right;
        const LONG h = area.bottom;
        switch (shape) {
        case TBevelShape::Box:
            DrawEdgeLines(dc, area, raised);
            break;
        // Two outlines of equal size, one pixel apart diagonally, make a groove or a ridge. At 100
        // by 50 the first covers columns 0 to 98 and the second 1 to 99.
        case TBevelShape::Frame:
            // The second outline goes first, so the first one wins where the two cross.
            Outline(dc, {1, 1, w, h}, second);
            Outline(dc, {0, 0, w - 1, h - 1}, first);
            break;
        case TBevelShape::TopLine:
            FillArea(dc, {0, 0, w, 1}, first);
            FillArea(dc, {0, 1, w, 2}, second);
            break;
        // The pair takes the last two rows: at a height of 50, row 48 in the first colour and row
        // 49 in the second.
        case TBevelShape::BottomLine:
            FillArea(dc, {0, h - 2, w, h - 1}, first);
            FillArea(dc, {0, h - 1, w, h}, second);
            break;
        case TBevelShape::LeftLine:
            FillArea(dc, {0, 0, 1, h}, first);
            FillArea(dc, {1, 0, 2, h}, second);
            break;
        case TBevelShape::RightLine:
            FillArea(dc, {w - 2, 0, w - 1, h}, first);
            FillArea(dc, {w - 1, 0, w, h}, second);
            break;
        }
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NCHITTEST) {
            return HTTRANSPARENT;
        }
        return ControlImpl::OnMessage(message, wParam, lParam);
    }

    TBevelShape shape = TBevelShape::Box;
    TBevelStyle style = TBevelStyle::Lowered;

private:
    // Draws the four sides inside r as strips one pixel thick. They overlap at the corners, which
    // does no harm in a single colour.
    static void Outline(HDC dc, const RECT& r, COLORREF colour) {
        FillArea(dc, {r.left, r.top, r.right, r.top + 1}, colour);
        FillArea(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
        FillArea(dc, {r.left, r.top, r.left + 1, r.bottom}, colour);
        FillArea(dc, {r.right - 1, r.top, r.right, r.bottom}, colour);
    }
};

// Owns its bitmap: the destructor deletes it, and TImage::LoadPicture deletes the old one before
// it stores the next.
class ImageImpl : public ControlImpl {
public:
    explicit ImageImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, nullptr, 0, 0) {}
    // Runs before the base destructor takes the window down. Paint deselects the bitmap before it
    // returns, so it isn't in use when it is deleted here.
    ~ImageImpl() override {
        if (picture != nullptr) {
            DeleteObject(picture);
        }
    }

    void Paint(HDC dc, const RECT& area) override {
        // The background comes first because the picture may be missing or smaller than the
        // control, and Paint has to cover the whole area.
        FillArea(dc, area, ToColorRef(parent->BackgroundColor()));
        if (picture == nullptr) {
            return;
        }
        BITMAP size{};
        GetObjectW(picture, sizeof size, &size);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, picture);
        // At the picture's own size from the top-left corner: never stretched.
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        // The bitmap has to leave the context before that is deleted, since it can be selected
        // into just one at a time and the next Paint selects it again.
        SelectObject(source, previous);
        DeleteDC(source);
    }

    HBITMAP picture = nullptr;
};

// An unchecked cast: Impl must be the class that the control's constructor created, as it is for
// the calls below.
template <class Impl> Impl& As(ControlImpl& impl) {
    return static_cast<Impl&>(impl);
}

} // namespace

TStaticText::TStaticText(TWinControl& parent)
    : TControl(std::make_unique<CaptionImpl>(parent.Container(), true)) {}

// Paint draws from the stored caption. The window text is set as well, so that whoever asks the
// window for its text gets the same words.
void TStaticText::SetCaption(const std::string& caption) {
    As<CaptionImpl>(Impl()).caption = Wide(caption);
    SetWindowTextW(Impl().Window(), Wide(caption).c_str());
    Impl().Invalidate();
}

std::string TStaticText::Caption() const {
    return Utf8(As<CaptionImpl>(Impl()).caption);
}

TLabel::TLabel(TWinControl& parent)
    : TControl(std::make_unique<CaptionImpl>(parent.Container(), false)) {}

void TLabel::SetCaption(const std::string& caption) {
    As<CaptionImpl>(Impl()).caption = Wide(caption);
    SetWindowTextW(Impl().Window(), Wide(caption).c_str());
    Impl().Invalidate();
}

std::string TLabel::Caption() const {
    return Utf8(As<CaptionImpl>(Impl()).caption);
}

// Translates to the DrawText flag that Paint combines with DT_SINGLELINE. Anything but right or
// centre ends up left-aligned.
void TLabel::SetAlignment(TAlignment alignment) {
    UINT format = DT_LEFT;
    if (alignment == TAlignment::RightJustify) {
        format = DT_RIGHT;
    } else if (alignment == TAlignment::Center) {
        format = DT_CENTER;
    }
    As<CaptionImpl>(Impl()).alignment = format;
    Impl().Invalidate();
}

TBevel::TBevel(TWinControl& parent) : TControl(std::make_unique<BevelImpl>(parent.Container())) {}

void TBevel::SetShape(TBevelShape shape) {
    As<BevelImpl>(Impl()).shape = shape;
    Impl().Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
    As<BevelImpl>(Impl()).style = style;
    Impl().Invalidate();
}

TImage::TImage(TWinControl& parent) : TControl(std::make_unique<ImageImpl>(parent.Container())) {}

// Replaces the picture and frees the previous one. If there is no such resource, picture becomes
// null and the control shows just its parent's colour.
void TImage::LoadPicture(const std::string& resource) {
    ImageImpl& image = As<ImageImpl>(Impl());
    if (image.picture != nullptr) {
        DeleteObject(image.picture);
    }
    image.picture = LoadPictureResource(resource);
    image.Invalidate();
}

} // namespace platform
