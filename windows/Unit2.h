// The sector-names window: the main window of the program.
#pragma once

#include "platform/Bevel.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"

class TForm2 : public platform::TForm {
public:
    TForm2();

    platform::TBevel Bevel1;
    platform::TLabel Label1;
    platform::TPanel Panel1; // the name fields
    platform::TEdit Edit1;   // name of sector 1
    platform::TEdit Edit2;
    platform::TEdit Edit3;
    platform::TEdit Edit5; // centred on the third line, reached by Tab before field 4
    platform::TEdit Edit4;
    platform::TBitBtn BitBtn1; // OK

    void BitBtn1Click();
    void FormClose();
};

extern TForm2* Form2;

// Name field `number`, 1 to 5, of the sector-names window.
platform::TEdit& SectorNameField(int number);
