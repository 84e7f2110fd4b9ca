// The sector-names window: the main window of the program.
#pragma once

#include "Form.h"

class TForm2 : public platform::TForm {
public:
    TForm2();

    void FormClose();
};

extern TForm2* Form2;
