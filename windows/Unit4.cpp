#include "Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() {
    SetCaption("Справка");
    SetClientSize(536, 328);
    SetFont({"MS Sans Serif", 11, false});
}
