// The help window: the theory of the model.
#pragma once

#include "Form.h"

class TForm4 : public platform::TForm {
public:
    TForm4();
};

extern TForm4* Form4;
