#include "Unit3.h"

#include "ColourScheme.h"
#include "FramedTitle.h"
#include "Unit1.h"

TForm3* Form3 = nullptr;

namespace {

constexpr int kResultRows = 5;

} // namespace

TForm3::TForm3() : Bevel1(*this), Label1(*this), StringGrid1(*this), Panel3(*this) {
    SetCaption("Валовый продукт");
    SetClientSize(465, 322);
    SetFont({"Arial", 19, false});

    SetUpFramedTitle(Bevel1, Label1, "Валовый продукт Xi", 447, 385);
    Label1.SetFont({"Arial", 20, false});

    // The ten cells with their lines take 130 x 125 pixels and fit without scrolling.
    StringGrid1.SetName("StringGrid1");
    StringGrid1.SetAccessibleName("Валовый продукт Xi");
    StringGrid1.SetBounds(145, 83, 177, 177);
    StringGrid1.SetDefaultColWidth(64);
    StringGrid1.SetDefaultRowHeight(24);
    StringGrid1.SetColCount(2);
    StringGrid1.SetRowCount(kResultRows);

    Panel3.SetName("Panel3");
    Panel3.SetBounds(329, 269, 125, 43);
    Panel3.SetCaption("OK");

    OnHide = [this] { FormHide(); };
    OnClose = [this] { Panel3Click(); };
    Panel3.OnClick = [this] { Panel3Click(); };
    Panel3.OnMouseDown = [this] { Panel3MouseDown(); };
    Panel3.OnMouseUp = [this] { Panel3MouseUp(); };
}

// Back to the table window. This window goes first, so its hide handler empties the grid
// before the table window's show handler writes the sector names into the names column: the
// names then stand beside the values at the next calculation.
void TForm3::Panel3Click() {
    Hide();
    Form1->Show();
}

void TForm3::FormHide() {
    for (int row = 0; row < kResultRows; ++row) {
        StringGrid1.SetCells(0, row, "");
        StringGrid1.SetCells(1, row, "");
    }
}

void TForm3::Panel3MouseDown() {
    ApplyPressedLook(Panel3);
}

void TForm3::Panel3MouseUp() {
    ApplyReleasedLook(Panel3);
}
