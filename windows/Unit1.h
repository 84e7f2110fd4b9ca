// The table window: where the model is typed, the calculate action, and the program's exits.
#pragma once

#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"
#include "platform/StringGrid.h"

#include <string>

class TForm1 : public platform::TForm {
public:
    TForm1();

    platform::TStringGrid StringGrid1; // data grid: a_ij in (j, i), y_i in (n, i)
    platform::TMainMenu MainMenu1;
    platform::TMenuItem N1;
    platform::TMenuItem N2;
    platform::TMenuItem N3;
    platform::TMenuItem N4;
    platform::TMenuItem N5;
    platform::TMenuItem N6;
    platform::TPanel Panel1; // the table area
    platform::TStaticText StaticText1;
    platform::TStaticText StaticText2;
    platform::TStringGrid StringGrid3; // row headers
    platform::TStringGrid StringGrid2; // column headers
    platform::TStaticText StaticText3;
    platform::TStaticText StaticText4;
    platform::TPanel Panel2; // "Расчет"
    platform::TPanel Panel3; // "Выход"

    void N5Click();
    void N6Click();
    void FormCreate();
    void FormClose();
    void FormShow();
    void N2Click();
    void GridClean(platform::TStringGrid& grid);
    void Panel3MouseDown();
    void Panel3MouseUp();
    void Panel3Click();
    void Panel2MouseDown();
    void Panel2MouseUp();
    void Panel2Click();
    void N4Click();

private:
    void CreateControls();
    void BindHandlers();
    void ApplyColourScheme();
};

extern TForm1* Form1;

// The number of sectors the table is laid out for: an accepted count of the count dialog, or 2
// when none was accepted at start-up; 0 before the first dialog.
extern int SectorCount;
