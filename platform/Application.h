// The application object: one per run, reached through `Application`.
//
// It owns every form. CreateForm stores the new form in its program-wide reference before the
// form's creation handler runs, builds it hidden and makes the first one the main window;
// CreateOwnedForm does the same but stores nothing and never makes a main window. The run
// ends exactly when the main window is closed (Terminate), never when windows merely go.
#pragma once

#include "DecimalSeparator.h"
#include "Form.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QIcon>

class QApplication;
class QObject;

namespace platform {

class TApplication {
public:
    // Takes over the running QApplication, or starts one. Command-line arguments are never
    // read. The decimal separator comes from the source, read now and at every change of the
    // regional settings.
    explicit TApplication(
        DecimalSeparatorSource readDecimalSeparator = platform::ReadDecimalSeparator);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Loads the program icon from the resource MAINICON when the program has one.
    void Initialize();

    // The title is the caption of the default error report and the program's name for the
    // window system.
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    QIcon Icon() const { return icon_; }

    template <class T> void CreateForm(T*& reference) {
        auto* form = new T();
        reference = form;
        Adopt(
            *form, [&reference] { reference = nullptr; }, true);
    }

    template <class T, class... Arguments> T* CreateOwnedForm(Arguments&&... arguments) {
        auto* form = new T(std::forward<Arguments>(arguments)...);
        Adopt(*form, nullptr, false);
        return form;
    }

    TForm* MainForm() const { return mainForm_; }

    // Handles every pending message and returns as soon as none is left.
    void ProcessMessages();
    // Waits for messages, without using the processor, and handles them.
    void HandleMessage();
    // Shows the main window and handles messages until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default error report for a failure no handler caught.
    void ShowException(const std::string& message);

    // The decimal separator of the user's regional settings, kept current.
    char DecimalSeparator() const { return decimalSeparator_; }

    // The end of the run: destroys every form still owned and clears their references.
    void DestroyForms();

    // For the forms.
    void FormDestroyed(TForm& form);
    void FormBroughtToFront(TForm& form);
    void ActivateTopmostFormBut(const TForm& form);
    void FormMinimisedChanged(TForm& form, bool minimised);

private:
    struct OwnedForm {
        TForm* form;
        std::function<void()> clearReference;
    };

    void Adopt(TForm& form, std::function<void()> clearReference, bool mayBecomeMain);
    void ReadDecimalSeparator();
    void ActivateAfterRestore();
    void ActivateLater(TForm& form);

    std::unique_ptr<QApplication> ownQApplication_;
    DecimalSeparatorSource readDecimalSeparator_;
    std::unique_ptr<QObject> localeWatcher_;
    std::unique_ptr<QObject> modalFrontKeeper_;
    std::string title_;
    QIcon icon_;
    std::vector<OwnedForm> forms_;
    std::vector<TForm*> frontToBack_;
    std::vector<TForm*> minimisedWithMain_;
    TForm* mainForm_ = nullptr;
    TForm* activeAtMinimise_ = nullptr;
    TForm* activeAfterRestore_ = nullptr;
    bool terminated_ = false;
    char decimalSeparator_ = '.';
};

extern TApplication* Application;

} // namespace platform
