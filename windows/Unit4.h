// The help window: the theory of the model, a text to read, scroll and copy from.
#pragma once

#include "platform/Form.h"
#include "platform/RichEdit.h"

class TForm4 : public platform::TForm {
public:
    TForm4();

    platform::TRichEdit RichEdit1;
};

extern TForm4* Form4;
