#include "Unit4.h"

#include "platform/ResourceText.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : RichEdit1(*this) {
    SetCaption("Справка");
    SetClientSize(536, 328);
    SetFont({"MS Sans Serif", 11, false});

    RichEdit1.SetBounds(8, 8, 521, 313);
    RichEdit1.SetFont({"MS Sans Serif", 13, false});
    // The window's only control, so it has the focus whenever the window has.
    RichEdit1.SetText(platform::ResourceText(":/HELP"));
}
