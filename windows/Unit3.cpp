#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    SetCaption("Валовый продукт");
    SetClientSize(465, 322);
    SetFont({"Arial", 19, false});
}
