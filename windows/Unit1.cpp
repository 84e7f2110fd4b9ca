#include "Unit1.h"

#include "AboutBox.h"
#include "Application.h"
#include "Unit2.h"
#include "Unit4.h"

TForm1* Form1 = nullptr;
std::string SectorCountText;

namespace {

const platform::TFont kPanelFont{"Times New Roman", 18, true};

} // namespace

TForm1::TForm1()
    : MainMenu1(*this), N1(MainMenu1, "Файл"), N2(N1, "Новая таблица"), N3(MainMenu1, "Справка"),
      N4(N3, "Справка"), N5(N1, "Выход"), N6(N3, "О программе"), Panel1(*this), Panel2(Panel1),
      Panel3(Panel1) {
    SetCaption("Модель Леонтьева многоотраслевой экономики");
    SetClientSize(694, 314);
    SetFont({"Times New Roman", 13, false});

    Panel1.SetBounds(0, 8, 695, 312);
    Panel1.SetBevelOuter(platform::TBevelCut::Lowered);
    Panel1.SetBevelInner(platform::TBevelCut::Raised);
    Panel2.SetBounds(414, 259, 126, 43);
    Panel2.SetCaption("Расчет");
    Panel2.SetFont(kPanelFont);
    Panel3.SetBounds(549, 259, 125, 43);
    Panel3.SetCaption("Выход");
    Panel3.SetFont(kPanelFont);

    OnCreate = [this] { FormCreate(); };
    OnClose = [this] { FormClose(); };
    N4.OnClick = [this] { N4Click(); };
    N5.OnClick = [this] { N5Click(); };
    N6.OnClick = [this] { N6Click(); };
    Panel3.OnClick = [this] { Panel3Click(); };
}

void TForm1::N5Click() {
    Close();
}

void TForm1::FormCreate() {
    Form2->Show();
}

// Closing the main window ends the program; this window is then hidden as usual.
void TForm1::FormClose() {
    Form2->Close();
}

void TForm1::Panel3Click() {
    Close();
}

void TForm1::N4Click() {
    Form4->Show();
    Form4->SetFocus();
}

void TForm1::N6Click() {
    platform::ShowAboutBox(*this, "Модель Леонтьева многоотраслевой экономики",
                           "Разработчики: коллектив разработчиков программы\r\n"
                           "https://ru.wikipedia.org/wiki/Межотраслевой_баланс",
                           platform::Application->Icon());
}
