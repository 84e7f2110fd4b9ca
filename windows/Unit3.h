// The gross output window: the result of a calculation.
#pragma once

#include "Form.h"

class TForm3 : public platform::TForm {
public:
    TForm3();
};

extern TForm3* Form3;
