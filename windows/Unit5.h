// The splash window: the program's picture for the first seconds of start-up.
#pragma once

#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Timer.h"

constexpr int kSplashInterval = 5000; // milliseconds from the splash window's creation

class TForm5 : public platform::TForm {
public:
    // The timer is armed here, so the wait is counted from the window's creation.
    explicit TForm5(int timerInterval = kSplashInterval);

    platform::TImage Image1;
    platform::TTimer Timer1;

    void Timer1Timer();
};

// Valid during start-up only.
extern TForm5* Form5;
