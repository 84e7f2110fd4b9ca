// The controls that only show something: labels, static texts, bevels and pictures.
#include "WebImpl.h"
#include "platform/Bevel.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/StaticText.h"

#include <cctype>

namespace platform {

namespace {

// Labels and static texts share this: the caption is kept beside the element id, so reading it
// back needs no call to the page.
class CaptionedImpl : public ControlImpl {
public:
    CaptionedImpl(const char* kind, int parent) : ControlImpl(page::CreateControl(kind, parent)) {}
    std::string caption;
};

// The cast is unchecked, so this holds only for controls built with a CaptionedImpl, which TLabel
// and TStaticText are; a TBevel or TImage carries a plain ControlImpl. The kept copy and the page
// are written together, or Caption() would differ from what is shown.
void SetCaptionOf(const TControl& control, const std::string& caption) {
    static_cast<CaptionedImpl&>(control.Impl()).caption = caption;
    page::SetCaption(control.Impl().id, caption);
}

const std::string& CaptionOf(const TControl& control) {
    return static_cast<CaptionedImpl&>(control.Impl()).caption;
}

} // namespace

TLabel::TLabel(TWinControl& parent)
    : TControl(std::make_unique<CaptionedImpl>("label", parent.Container().id)) {}

void TLabel::SetCaption(const std::string& caption) {
    SetCaptionOf(*this, caption);
}

std::string TLabel::Caption() const {
    return CaptionOf(*this);
}

// Whatever is neither Center nor RightJustify ends as "left". The choice goes to the page only; no
// copy is kept here.
void TLabel::SetAlignment(TAlignment alignment) {
    const char* align = alignment == TAlignment::Center         ? "center"
                        : alignment == TAlignment::RightJustify ? "right"
                                                                : "left";
    page::SetStyle(Impl().id, "text-align", align);
}

TStaticText::TStaticText(TWinControl& parent)
    : TControl(std::make_unique<CaptionedImpl>("static", parent.Container().id)) {}

void TStaticText::SetCaption(const std::string& caption) {
    SetCaptionOf(*this, caption);
}

std::string TStaticText::Caption() const {
    return CaptionOf(*this);
}

TBevel::TBevel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(page::CreateControl("bevel", parent.Container().id))) {
    // Gives the element both attributes from the start, before the owner chooses any look.
    SetShape(TBevelShape::Box);
    SetStyle(TBevelStyle::Lowered);
}

void TBevel::SetShape(TBevelShape shape) {
    // Indexed by the enumerator's number, so the names must stand in the order of TBevelShape, and
    // a new shape needs its entry here.
    static const char* const kShapes[] = {"box", "frame", "top", "bottom", "left", "right"};
    page::SetAttribute(Impl().id, "data-shape", kShapes[static_cast<int>(shape)]);
}

void TBevel::SetStyle(TBevelStyle style) {
    page::SetAttribute(Impl().id, "data-style",
                       style == TBevelStyle::Lowered ? "lowered" : "raised");
}

TImage::TImage(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(page::CreateControl("image", parent.Container().id))) {
}

// The pictures lie beside the program as files: ":/SPLASH" is splash.png.
void TImage::LoadPicture(const std::string& resource) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A name without the prefix is taken whole: "Logo" becomes "logo.png".
    std::string file = resource.rfind(":/", 0) == 0 ? resource.substr(2) : resource;
    for (char& c : file) {
        // tolower is undefined for negative values, which a plain char above 127 may be, hence the
        // detour through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    page::SetPicture(Impl().id, file + ".png");
}

} // namespace platform
