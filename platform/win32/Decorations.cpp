// The layer-drawn controls without input: static texts, labels, bevels and pictures. None takes
// the focus, and bevels and labels let the mouse through to what lies beneath.
#include "ControlImpl.h"
#include "Drawing.h"
#include "Text.h"
#include "platform/Bevel.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/StaticText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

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
        FillArea(dc, {area.left, area.top, area.right, area.top + 1}, frame);
        FillArea(dc, {area.left, area.bottom - 1, area.right, area.bottom}, frame);
        FillArea(dc, {area.left, area.top, area.left + 1, area.bottom}, frame);
        FillArea(dc, {area.right - 1, area.top, area.right, area.bottom}, frame);
        const RECT inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
        DrawCaption(dc, inside, caption, EffectiveFont(), FittingDpi(dc, inside),
                    DT_CENTER | DT_WORDBREAK);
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
    // The density the caption's font is taken at: the control's, or a little less where a word
    // of the caption would be wider than the frame leaves room for (with a pixel of air on each
    // side); the glyphs' widths do not grow exactly with the density, so a word that fits the
    // design can outgrow its frame at another.
    int FittingDpi(HDC dc, const RECT& inside) const {
        const int room = inside.right - inside.left - 2;
        const int dpi = Dpi();
        for (int fitting = dpi; fitting > dpi / 2; --fitting) {
            const int saved = SaveDC(dc);
            SelectObject(dc, FontHandle(EffectiveFont(), fitting));
            RECT box{0, 0, room, 0};
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box,
                      DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            RestoreDC(dc, saved);
            if (box.right <= room) {
                return fitting;
            }
        }
        return dpi / 2;
    }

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

class ImageImpl : public ControlImpl {
public:
    explicit ImageImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, nullptr, 0, 0) {}
    ~ImageImpl() override { SetPicture(nullptr); }

    void SetPicture(HBITMAP loaded) {
        for (HBITMAP* held : {&picture_, &scaled_}) {
            if (*held != nullptr) {
                DeleteObject(*held);
                *held = nullptr;
            }
        }
        picture_ = loaded;
        Invalidate();
    }

    // From the top-left corner, at the picture's own size at 96 dots per inch and scaled with
    // the control at every other density, so that it fills the control as designed.
    void Paint(HDC dc, const RECT& area) override {
        FillArea(dc, area, ToColorRef(parent->BackgroundColor()));
        if (picture_ == nullptr) {
            return;
        }
        HBITMAP shown = AtDensity(dc);
        BITMAP size{};
        GetObjectW(shown, sizeof size, &size);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, shown);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }

private:
    // The picture at the control's density, scaled once for it and kept.
    HBITMAP AtDensity(HDC dc) {
        BITMAP size{};
        GetObjectW(picture_, sizeof size, &size);
        const int scaledWidth = Scaled(size.bmWidth);
        const int scaledHeight = Scaled(size.bmHeight);
        if (scaledWidth == size.bmWidth && scaledHeight == size.bmHeight) {
            return picture_;
        }
        if (scaled_ == nullptr || scaledDpi_ != Dpi()) {
            if (scaled_ != nullptr) {
                DeleteObject(scaled_);
            }
            scaled_ =
                Smoothly(dc, picture_, size.bmWidth, size.bmHeight, scaledWidth, scaledHeight);
            scaledDpi_ = Dpi();
        }
        return scaled_;
    }

    // Each pixel of the scaled picture mixes the four pixels of the picture nearest its centre,
    // by how near they are (bilinear): no steps at the edges of the drawing.
    static HBITMAP Smoothly(HDC dc, HBITMAP picture, int fromWidth, int fromHeight, int width,
                            int height) {
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), fromWidth, -fromHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<uint32_t> from(static_cast<std::size_t>(fromWidth) *
                                   static_cast<std::size_t>(fromHeight));
        GetDIBits(dc, picture, 0, static_cast<UINT>(fromHeight), from.data(), &info,
                  DIB_RGB_COLORS);
        const auto at = [&](int x, int y) {
            return from[static_cast<std::size_t>(y) * static_cast<std::size_t>(fromWidth) +
                        static_cast<std::size_t>(x)];
        };
        // Where the centre of a scaled pixel falls in the picture: the two pixels either side
        // and the weight of the second.
        struct Between {
            int first, second;
            double weight;
        };
        const auto between = [](int to, int toSize, int fromSize) {
            const double centre =
                std::clamp((to + 0.5) * fromSize / toSize - 0.5, 0.0, fromSize - 1.0);
            const int first = static_cast<int>(centre);
            return Between{first, std::min(first + 1, fromSize - 1), centre - first};
        };
        std::vector<uint32_t> to(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const Between row = between(y, height, fromHeight);
            for (int x = 0; x < width; ++x) {
                const Between column = between(x, width, fromWidth);
                uint32_t mixed = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const auto channel = [shift](uint32_t pixel) {
                        return static_cast<double>((pixel >> shift) & 0xFFu);
                    };
                    const double top = channel(at(column.first, row.first)) * (1 - column.weight) +
                                       channel(at(column.second, row.first)) * column.weight;
                    const double bottom =
                        channel(at(column.first, row.second)) * (1 - column.weight) +
                        channel(at(column.second, row.second)) * column.weight;
                    const double value = top * (1 - row.weight) + bottom * row.weight;
                    mixed |= static_cast<uint32_t>(std::lround(value)) << shift;
                }
                to[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = mixed;
            }
        }
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        HBITMAP scaled = CreateCompatibleBitmap(dc, width, height);
        SetDIBits(dc, scaled, 0, static_cast<UINT>(height), to.data(), &info, DIB_RGB_COLORS);
        return scaled;
    }

    HBITMAP picture_ = nullptr;
    HBITMAP scaled_ = nullptr;
    int scaledDpi_ = 0;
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

void TImage::LoadPicture(const std::string& resource) {
    As<ImageImpl>(Impl()).SetPicture(LoadPictureResource(resource));
}

} // namespace platform
