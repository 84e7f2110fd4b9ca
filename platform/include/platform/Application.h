// The application object: one per run, reached through `Application`.
//
// It owns the forms made by CreateForm, which stores the new form in its program-wide reference
// before the form's creation handler runs, builds it hidden and makes the first one the main
// window. CreateOwnedForm builds a form the same way for the caller to own (the splash window):
// it is never the main window. The run ends exactly when the main window is closed
// (Terminate), never when windows merely go.
#pragma once

#include "platform/DecimalSeparator.h"
#include "platform/Form.h"
#include "platform/Icon.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

// The implementation's own side of the application.
class ApplicationImpl;

class TApplication {
public:
    // Command-line arguments are never read. The decimal separator comes from the source, read
    // now and at every change of the regional settings.
    explicit TApplication(DecimalSeparatorSource readDecimalSeparator = ReadDecimalSeparator);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Loads the program icon from the resource MAINICON when the program has one.
    void Initialize();

    // The title is the caption of the default error report and the program's name for the
    // window system.
    void SetTitle(const std::string& title);
    const std::string& Title() const;
    TIcon Icon() const;

    // The reference is cleared when the form is destroyed (DestroyForms, or the application's
    // end): it must outlive the application, as a program-wide variable does.
    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }

    template <class T, class... Arguments>
    std::unique_ptr<T> CreateOwnedForm(Arguments&&... arguments) {
        auto form = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        Created(*form);
        return form;
    }

    TForm* MainForm() const;

    // Handles every pending message and returns as soon as none is left.
    void ProcessMessages();
    // Waits for messages, without using the processor, and handles them.
    void HandleMessage();
    // Shows the main window and handles messages until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const;

    // The default error report for a failure no handler caught.
    void ShowException(const std::string& message);

    // The decimal separator of the user's regional settings, kept current.
    char DecimalSeparator() const;

    // The end of the run: destroys the forms of CreateForm, the last created first, each one's
    // reference cleared just before the form goes.
    void DestroyForms();

    // The implementation's side, for the layer's own use and for its tests.
    ApplicationImpl& Impl() const { return *impl_; }

private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    // Runs the new form's creation handler.
    void Created(TForm& form);

    std::unique_ptr<ApplicationImpl> impl_;
};

extern TApplication* Application;

} // namespace platform
