/*
 * Fills a borderless window with a picture and runs a timer that its first tick disables.
 */
#include "Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(int timerInterval) : Image1(*this), Timer1(timerInterval) {
    SetBorderStyle(platform::TBorderStyle::None);
    SetClientSize(598, 351);
    SetFont({"MS Sans Serif", 11, false});

    // Overhangs the client area by 3 x 2 pixels, covering it completely.
    Image1.SetBounds(0, 0, 601, 353);
    Image1.LoadPicture(":/SPLASH");

    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm5::Timer1Timer() {
    Timer1.SetEnabled(false);
}
