// The gross output window: each sector's name and its gross output, after a calculation.
#pragma once

#include "platform/Bevel.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/StringGrid.h"

class TForm3 : public platform::TForm {
public:
    TForm3();

    platform::TBevel Bevel1;
    platform::TLabel Label1;
    platform::TStringGrid StringGrid1; // results: name in (0, i), gross output in (1, i)
    platform::TPanel Panel3;           // "OK"

    void Panel3Click();
    void FormHide();
    void Panel3MouseDown();
    void Panel3MouseUp();
};

extern TForm3* Form3;
