#include "Unit2.h"

#include "Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : Panel1(*this) {
    SetCaption("Отрасли");
    SetClientSize(511, 295);
    SetFont({"Arial", 19, false});

    Panel1.SetName("Panel1");
    Panel1.SetBounds(10, 83, 488, 156);
    Panel1.SetBevelOuter(platform::TBevelCut::Lowered);
    Panel1.SetBevelInner(platform::TBevelCut::Raised);

    OnClose = [this] { FormClose(); };
}

// The table window comes up (its show handler runs) before the program ends.
void TForm2::FormClose() {
    Form1->Panel1.SetVisible(true);
    Form1->Show();
}
