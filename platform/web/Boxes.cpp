// The modal boxes: the message boxes, the default error report, the count dialog and the About
// box. Each is drawn by the page over the program's windows, those it blocks taking no input
// meanwhile, and the handler that opened it waits in a nested message loop for its answer.
#include "Page.h"
#include "WebFormImpl.h"
#include "platform/AboutBox.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"
#include "platform/MessageBoxes.h"

namespace platform {

namespace {

constexpr int kOk = 1;

// A box comes up in the middle of the part of the desktop in view, wherever it is panned to.
int Opened(int box) {
    Area view;
    page::DesktopInView(view.left, view.top, view.width, view.height);
    Extent outer;
    page::FormExtent(box, outer.width, outer.height);
    const Spot corner = CentredIn(view, outer);
    page::MoveForm(box, corner.x, corner.y);
    return box;
}

int RunModal(int box) {
    int answer = 0;
    while ((answer = page::BoxAnswer(box)) == 0) {
        Application->HandleMessage();
    }
    return answer;
}

} // namespace

void ShowModalBox(const std::string& caption, const std::string& text) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    const int box = Opened(page::OpenMessageBox(caption, text, "stop"));
    RunModal(box);
    page::EndModal(box);
}

void ShowErrorBox(const std::string& text) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    const int box = Opened(page::OpenMessageBox("Error", text, "error"));
    RunModal(box);
    page::EndModal(box);
}

void ShowErrorReport(const std::string& caption, const std::string& message) {
    ShowModalBox(caption, ErrorReportText(message));
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    const int box = Opened(page::OpenQuery(caption, prompt, value));
    const bool accepted = RunModal(box) == kOk;
    if (accepted) {
        value = page::QueryText(box);
    }
    page::EndModal(box);
    return accepted;
}

// Modal to its owner alone, as the system's About box is; the system's part is the browser's
// own description and the memory it tells.
void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const TIcon&) {
    const ModalBox modal(BoxBlocks::ItsOwner, &owner.Impl());
    const int box = Opened(page::OpenAbout("О программе " + applicationText, applicationText,
                                           otherText, page::SystemName(), page::PhysicalMemory()));
    RunModal(box);
    page::EndModal(box);
}

} // namespace platform
