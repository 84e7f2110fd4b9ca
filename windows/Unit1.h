// The table window: where the model is typed, and the program's exits.
#pragma once

#include "Form.h"
#include "Menu.h"
#include "Panel.h"

#include <string>

class TForm1 : public platform::TForm {
public:
    TForm1();

    platform::TMainMenu MainMenu1;
    platform::TMenuItem N1;
    platform::TMenuItem N2;
    platform::TMenuItem N3;
    platform::TMenuItem N4;
    platform::TMenuItem N5;
    platform::TMenuItem N6;
    platform::TPanel Panel1;
    platform::TPanel Panel2;
    platform::TPanel Panel3;

    void N4Click();
    void N5Click();
    void N6Click();
    void FormCreate();
    void FormClose();
    void Panel3Click();
};

extern TForm1* Form1;

// The number of sectors as the user typed it in the count dialog; empty at start.
extern std::string SectorCountText;
