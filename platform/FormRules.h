// The window rules of the program, written once for every implementation of the layer: which
// handler runs when a form goes from hidden to shown and back, the first showing's place, the
// front-to-back order and who takes the activation when a window goes, what minimising the main
// window takes along and gives back on restore, what an open modal box blocks and who takes the
// activation back when it closes, and the forms' adoption and destruction, the last created
// first. An implementation derives FormImpl and ApplicationImpl and fills in what
// its window system does; the rules never name a toolkit. Private to the layer.
#pragma once

#include "platform/Application.h"
#include "platform/Form.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Extent {
    int width = 0;
    int height = 0;
};

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Spot {
    int x = 0;
    int y = 0;
};

// Where the top-left corner of a whole window (frame included) of this outer size goes to stand
// in the middle of the work area; never above or left of the area, so a window larger than the
// desktop keeps its title bar on it. Every form, dialog and box is placed by it.
Spot CentredIn(const Area& workArea, Extent outer);

// What an open modal box keeps from input: every window of the program (the message boxes, the
// count dialog), or the window that opened it (the About box).
enum class BoxBlocks { TheProgram, ItsOwner };

// One form's window, as a window system shows it. Each implementation derives its own.
class FormImpl {
public:
    // Known to the application from here to the destructor, so that the rules never reach a
    // form that is gone.
    explicit FormImpl(TForm& owner);
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;
    virtual ~FormImpl();

    // The window appears or goes, and nothing else: the rules decide who is activated.
    virtual void ShowNative() = 0;
    virtual void HideNative() = 0;
    // To the top of the program's windows.
    virtual void Raise() = 0;
    // The window takes the activation, the keyboard focus with it.
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    // On the screen, not minimised, not blocked by a box: the activation may go to it.
    virtual bool CanActivate() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual void SetMinimised(bool minimised) = 0;
    // The next activation puts the focus on the first control of the tab order.
    virtual void StartAtFirstControl() = 0;
    // The whole window in the middle of the desktop's work area (by CentredIn).
    virtual void PlaceInTheMiddle() = 0;
    // The window takes no input (a click on it brings the box to the front), or takes it again.
    virtual void SetBlocked(bool blocked) = 0;

    TForm& form;
    // Shown by the form's Show and not hidden since (a minimised window stays shown); placed
    // on the desktop once.
    bool shown = false;
    bool placed = false;
    // By how many open boxes: one opened from another blocks the same windows again.
    int blockedBy = 0;
};

// One modal box's run, from the box's opening to its closing: meanwhile the windows it blocks
// take no input; then they take it again, and the window that was active when the box opened
// takes the activation back, the focus on the control that had it (or, if that window is gone
// or hidden since, the topmost shown one). Every box of every implementation is shown and
// answered inside one. A box opened from another box finds no window of the program active and
// leaves the activation to the window system, which gives it back to the outer box.
class ModalBox {
public:
    ModalBox(BoxBlocks blocks, FormImpl* owner);
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;
    ~ModalBox();

private:
    std::vector<FormImpl*> blocked_;
    FormImpl* active_ = nullptr;
};

// The application's side: the forms it owns, the main window, the front-to-back order and the
// minimised state that the activation rules follow. Each implementation derives its own.
class ApplicationImpl {
public:
    ApplicationImpl() = default;
    ApplicationImpl(const ApplicationImpl&) = delete;
    ApplicationImpl& operator=(const ApplicationImpl&) = delete;
    virtual ~ApplicationImpl();

    // Runs the action once the messages pending now are handled.
    virtual void Later(std::function<void()> action) = 0;
    // Handles messages until the run ends; wakes that loop so that it sees the end.
    virtual void RunMessages() = 0;
    virtual void EndRun() = 0;
    // Minimising the main window takes the other shown windows along; its restore brings them
    // back. By default each is minimised and restored itself.
    virtual void MinimiseAlong(const std::vector<FormImpl*>& along, bool minimised);

    // The rules, called by TForm and by the implementation's window events.
    void Show(FormImpl& window);
    void Hide(FormImpl& window);
    void Close(FormImpl& window);
    // The window was activated: it is the front one now.
    void BroughtToFront(FormImpl& window);
    // The user or the window manager minimised or restored the window.
    void MinimisedChanged(FormImpl& window, bool minimised);
    // The topmost shown window but this one (any, for null), not minimised, takes the
    // activation.
    void ActivateTopmostBut(const FormImpl* window);
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    void DestroyForms();
    void FormMade(FormImpl& window);
    void FormGone(FormImpl& window);
    // The rules of a modal box (ModalBox).
    std::vector<FormImpl*> Block(BoxBlocks blocks, FormImpl* owner);
    void Unblock(const std::vector<FormImpl*>& blocked);
    FormImpl* ActiveForm() const;
    void ActivateAfterBox(FormImpl* active);

    std::string title;
    TForm* mainForm = nullptr;
    bool terminated = false;
    char decimalSeparator = '.';

private:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    bool Alive(const FormImpl* window) const;
    void ActivateLater(FormImpl* window);

    std::vector<OwnedForm> forms_;
    // Every form alive, those the caller owns (the splash window) too.
    std::vector<FormImpl*> alive_;
    std::vector<FormImpl*> frontToBack_;
    std::vector<FormImpl*> minimisedWithMain_;
    // The window that was active when one was minimised, and that takes the activation back
    // after the restore, until the window system has settled.
    FormImpl* activeAtMinimise_ = nullptr;
    FormImpl* activeAfterRestore_ = nullptr;
    std::chrono::steady_clock::time_point restoredAt_;
};

// The implementation's application side; each implementation defines it.
std::unique_ptr<ApplicationImpl> MakeApplicationImpl(DecimalSeparatorSource readDecimalSeparator);

} // namespace platform
