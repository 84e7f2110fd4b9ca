#include "Startup.h"

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

using platform::Application;

int RunProgram(int splashInterval) {
    Application->SetTitle("Модель Леонтьева многоотраслевой экономики");

    // Owned by the application but never its main window.
    Form5 = Application->CreateOwnedForm<TForm5>(splashInterval);
    Form5->Show();
    Form5->Update();
    // Only the timer's first tick ends the wait; waiting for messages keeps the processor idle.
    while (Form5->Timer1.Enabled()) {
        Application->HandleMessage();
    }

    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form1);
    Application->CreateForm(Form4);

    Form5->Hide();
    delete Form5;
    Form5 = nullptr;

    Application->Run();

    Application->DestroyForms();
    SectorCountText.clear();
    return 0;
}
