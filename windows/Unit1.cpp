#include "Unit1.h"

#include "ColourScheme.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "gross_output.h"
#include "number_texts.h"
#include "platform/AboutBox.h"
#include "platform/Application.h"
#include "platform/InputQuery.h"
#include "platform/MessageBoxes.h"

#include <cstddef>
#include <vector>

TForm1* Form1 = nullptr;
int SectorCount = 0;

namespace {

const platform::TFont kTitleFont{"Times New Roman", 18, true};
const platform::TFont kHeaderFont{"Times New Roman", 15, false};
const platform::TFont kDataFont{"Times New Roman", 17, false, platform::RGBColor(128, 0, 128)};

// The titles over the table and the two button-like panels share their font.
template <typename Captioned>
void SetUpCaptioned(Captioned& control, const char* name, const char* caption, int left, int top,
                    int width, int height) {
    control.SetName(name);
    control.SetBounds(left, top, width, height);
    control.SetCaption(caption);
    control.SetFont(kTitleFont);
}

bool IsSectorCount(int n) {
    return n >= 2 && n <= 5;
}

// The count dialog, always opened on "2": its text is the user's, read once. True for an
// accepted count; a text that is no whole number fails with the conversion's error.
bool AskForSectorCount(int& n) {
    std::string typed = "2";
    if (!platform::InputQuery("Отрасли экономики", "Введите, пожалуйста, количество отраслей (2-5)",
                              typed)) {
        return false;
    }
    n = leontief::TextToWholeNumber(typed);
    return IsSectorCount(n);
}

// A header grid's column or row of 64 or 24 pixels takes 65 or 25 with its grid line.
void LayOutTable(TForm1& form, int n) {
    form.StaticText3.SetWidth(65 * n);
    form.StringGrid2.SetWidth(65 * n);
    form.StringGrid2.SetColCount(n);
    form.StaticText4.SetLeft(138 + 65 * n);
    form.StaticText2.SetHeight(25 * n);
    form.StringGrid3.SetHeight(25 * n);
    form.StringGrid3.SetRowCount(n);
    form.StringGrid1.SetHeight(25 * n);
    form.StringGrid1.SetWidth(65 * (n + 1));
    form.StringGrid1.SetColCount(n + 1);
    form.StringGrid1.SetRowCount(n);
    for (int number = 1; number <= n; ++number) {
        SectorNameField(number).SetVisible(true);
    }
}

// The names of the table before stay in the fields until a new table has its count.
void EmptyNameFields() {
    for (int number = 1; number <= 5; ++number) {
        SectorNameField(number).SetText("");
    }
}

// The n columns of A and the column of Y, each from row 0 down.
void EmptyDataGrid(platform::TStringGrid& grid, int n) {
    for (int column = 0; column <= n; ++column) {
        for (int row = 0; row < n; ++row) {
            grid.SetCells(column, row, "");
        }
    }
}

void SetUpGrid(platform::TStringGrid& grid, const char* name, int columns, int rows,
               int columnWidth, int rowHeight) {
    grid.SetName(name);
    grid.SetDefaultColWidth(columnWidth);
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetColCount(columns);
    grid.SetRowCount(rows);
}

} // namespace

TForm1::TForm1()
    : StringGrid1(*this), MainMenu1(*this), N1(MainMenu1, "Файл"), N2(N1, "Новая таблица"),
      N3(MainMenu1, "Справка"), N4(N3, "Справка"), N5(N1, "Выход"), N6(N3, "О программе"),
      Panel1(*this), StaticText1(Panel1), StaticText2(Panel1), StringGrid3(Panel1),
      StringGrid2(Panel1), StaticText3(Panel1), StaticText4(Panel1), Panel2(Panel1),
      Panel3(Panel1) {
    SetCaption("Модель Леонтьева многоотраслевой экономики");
    SetClientSize(694, 314);
    SetFont({"Times New Roman", 13, false});
    CreateControls();
    BindHandlers();
}

void TForm1::CreateControls() {
    // The table area runs a pixel past the right and six past the bottom of the client area.
    Panel1.SetName("Panel1");
    Panel1.SetBounds(0, 8, 695, 312);
    Panel1.SetBevelOuter(platform::TBevelCut::Lowered);
    Panel1.SetBevelInner(platform::TBevelCut::Raised);

    StringGrid1.SetParent(Panel1);
    StringGrid1.SetBounds(184, 96, 441, 145);
    SetUpGrid(StringGrid1, "StringGrid1", 6, 5, 50, 24);
    StringGrid1.SetAccessibleName("Потребление Aij и конечный продукт Yi");
    StringGrid1.SetFont(kDataFont);
    StringGrid1.SetEditing(true);

    SetUpCaptioned(StaticText1, "StaticText1", "Отрасль", -4, 26, 101, 64);
    SetUpCaptioned(StaticText2, "StaticText2", "Произ- водство", -4, 96, 94, 65);

    StringGrid3.SetBounds(98, 98, 87, 47);
    SetUpGrid(StringGrid3, "StringGrid3", 1, 2, 64, 24);
    StringGrid3.SetAccessibleName("Производство");
    StringGrid3.SetFont(kHeaderFont);
    StringGrid3.SetScrollBars(platform::TScrollStyle::None);

    StringGrid2.SetBounds(110, 64, 125, 25);
    SetUpGrid(StringGrid2, "StringGrid2", 2, 1, 64, 15);
    StringGrid2.SetAccessibleName("Потребление");
    StringGrid2.SetFont(kHeaderFont);
    StringGrid2.SetRangeSelect(false);

    SetUpCaptioned(StaticText3, "StaticText3", "Потребление Aij", 108, 18, 125, 47);
    SetUpCaptioned(StaticText4, "StaticText4", "Конечный продукт Yi", 587, 18, 85, 62);
    SetUpCaptioned(Panel2, "Panel2", "Расчет", 414, 259, 126, 43);
    SetUpCaptioned(Panel3, "Panel3", "Выход", 549, 259, 125, 43);

    platform::SetTabOrder({&StringGrid1, &StringGrid3, &StringGrid2});
    // A screen reader names a consumption cell by its two sectors; the final product's column
    // has none.
    StringGrid1.SetHeads(&StringGrid3, &StringGrid2);
}

void TForm1::BindHandlers() {
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    N2.OnClick = [this] { N2Click(); };
    N4.OnClick = [this] { N4Click(); };
    N5.OnClick = [this] { N5Click(); };
    N6.OnClick = [this] { N6Click(); };
    Panel2.OnMouseDown = [this] { Panel2MouseDown(); };
    Panel2.OnMouseUp = [this] { Panel2MouseUp(); };
    Panel2.OnClick = [this] { Panel2Click(); };
    Panel3.OnMouseDown = [this] { Panel3MouseDown(); };
    Panel3.OnMouseUp = [this] { Panel3MouseUp(); };
    Panel3.OnClick = [this] { Panel3Click(); };
}

void TForm1::N5Click() {
    Close();
}

void TForm1::N6Click() {
    platform::ShowAboutBox(*this, "Модель Леонтьева многоотраслевой экономики",
                           "Разработчики: коллектив разработчиков программы\r\n"
                           "https://ru.wikipedia.org/wiki/Межотраслевой_баланс",
                           platform::Application->Icon());
}

void TForm1::FormCreate() {
    GridClean(StringGrid3);
    GridClean(StringGrid2);
    GridClean(StringGrid1);
    ApplyColourScheme();

    // The table comes on the screen only once the names are in.
    bool accepted = false;
    try {
        Panel1.SetVisible(false);
        int n = 0;
        if (AskForSectorCount(n)) {
            LayOutTable(*this, n);
            SectorCount = n;
            EmptyNameFields();
            accepted = true;
        }
    } catch (const leontief::ConversionError&) {
        platform::ShowErrorBox("Ошибка ввода");
    }
    // No count yet: two sectors, so that the count and the table agree from the start.
    if (!accepted) {
        LayOutTable(*this, 2);
        SectorCount = 2;
    }
    Form2->Panel1.SetVisible(true);
    Form2->Show();
}

// The sky, aqua and lavender of the three windows, in this order; nothing else recolours.
void TForm1::ApplyColourScheme() {
    Panel1.SetColor(kSky);
    StaticText1.SetColor(kAqua);
    StaticText2.SetColor(kAqua);
    StaticText3.SetColor(kAqua);
    StaticText4.SetColor(kAqua);
    StringGrid3.SetColor(kAqua);
    StringGrid2.SetColor(kAqua);
    Panel2.SetColor(kLavender);
    Panel3.SetColor(kLavender);
    Form3->SetColor(kSky);
    Form2->SetColor(kSky);
    Form3->Panel3.SetColor(kLavender);
    Form2->Panel1.SetColor(kAqua);
}

// Closing the main window ends the program; this window is then hidden as usual.
void TForm1::FormClose() {
    Form2->Close();
}

// The names of the current table into the row headers, the column headers and the names column
// of the results.
void TForm1::FormShow() {
    const int n = SectorCount;
    if (IsSectorCount(n)) {
        for (int i = 0; i < n; ++i) {
            StringGrid3.SetCells(0, i, SectorNameField(i + 1).Text());
            StringGrid2.SetCells(i, 0, SectorNameField(i + 1).Text());
        }
        for (int i = 0; i < n; ++i) {
            Form3->StringGrid1.SetCells(0, i, SectorNameField(i + 1).Text());
        }
        // The results show all five rows: those of a larger table before must not keep its names.
        for (int i = n; i < Form3->StringGrid1.RowCount(); ++i) {
            Form3->StringGrid1.SetCells(0, i, "");
        }
    }
    Panel1.SetVisible(true);
}

// A count that is not accepted leaves the table, its cells and its names as they were, and the
// sector-names window's OK leads back to it.
void TForm1::N2Click() {
    Hide();
    Panel1.SetVisible(false);
    try {
        int n = 0;
        if (AskForSectorCount(n)) {
            LayOutTable(*this, n);
            SectorCount = n;
            EmptyDataGrid(StringGrid1, n);
            // A new table shows no current cell until the user puts one there.
            GridClean(StringGrid1);
            EmptyNameFields();
        }
    } catch (const leontief::ConversionError&) {
        platform::ShowErrorBox("Ошибка ввода");
    }
    // A refused count leaves the count the table is laid out for, so that the show handler and
    // the calculate action work on the cells the table shows.
    Form2->Show();
    Form2->SetFocus();
}

void TForm1::GridClean(platform::TStringGrid& grid) {
    grid.SetSelection({-1, -1, -1, -1});
}

void TForm1::Panel3MouseDown() {
    ApplyPressedLook(Panel3);
}

void TForm1::Panel3MouseUp() {
    ApplyReleasedLook(Panel3);
}

void TForm1::Panel3Click() {
    Close();
}

void TForm1::Panel2MouseDown() {
    ApplyPressedLook(Panel2);
}

void TForm1::Panel2MouseUp() {
    ApplyReleasedLook(Panel2);
}

// The calculate action. A floating-point failure is not caught here: it reaches the default
// error report, and nothing has changed.
void TForm1::Panel2Click() {
    std::vector<std::string> grossOutput;
    try {
        grossOutput = leontief::CalculateGrossOutput(
            SectorCount, [this](int column, int row) { return StringGrid1.Cells(column, row); },
            platform::Application->DecimalSeparator());
    } catch (const leontief::ConsumptionInputError&) {
        platform::ShowErrorBox("Ошибка при вводе потребления/производства");
        return;
    } catch (const leontief::FinalProductInputError&) {
        platform::ShowErrorBox("Ошибка при вводе конечного продукта");
        return;
    }
    for (std::size_t i = 0; i < grossOutput.size(); ++i) {
        Form3->StringGrid1.SetCells(1, static_cast<int>(i), grossOutput[i]);
    }
    Form3->Show();
    Hide();
}

void TForm1::N4Click() {
    Form4->Show();
    Form4->SetFocus();
}
