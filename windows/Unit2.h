// The sector-names window: the main window of the program.
#pragma once

#include "Form.h"
#include "Panel.h"

class TForm2 : public platform::TForm {
public:
    TForm2();

    platform::TPanel Panel1; // the name fields

    void FormClose();
};

extern TForm2* Form2;
