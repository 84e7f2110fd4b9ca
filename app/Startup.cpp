#include "Startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "platform/Application.h"

#include <memory>

using platform::Application;

void CreateForms() {
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form1);
    Application->CreateForm(Form4);
}

int RunProgram(int splashInterval) {
    Application->SetTitle("Модель Леонтьева многоотраслевой экономики");

    // The start-up owns the splash window; it is never the main window.
    std::unique_ptr<TForm5> splash = Application->CreateOwnedForm<TForm5>(splashInterval);
    Form5 = splash.get();
    Form5->Show();
    Form5->Update();
    // The splash wait blocks the start-up until the timer's first tick, on purpose: the windows
    // are built only after it. Waiting for messages keeps the processor idle meanwhile.
    while (Form5->Timer1.Enabled()) {
        Application->HandleMessage();
    }

    CreateForms();

    Form5->Hide();
    Form5 = nullptr;
    splash.reset();

    Application->Run();

    Application->DestroyForms();
    SectorCount = 0;
    return 0;
}
