/*
 * Drives a top-level window through its Qt side. The constructor makes the window first, then
 * names its client area as the container, which must happen before controls are created on the
 * form, and then sets frame and size. Looks go to the window, the size to the client area.
 */
#include "platform/Form.h"

#include "QtFormImpl.h"

#include <QPalette>

namespace platform {

TForm::TForm() : impl_(std::make_unique<QtFormImpl>(*this)) {
    SetContainer(QtImpl(*this).ClientArea());
    SetBorderStyle(TBorderStyle::Single);
    // Until the design sets its own: an empty window could not be activated.
    SetClientSize(320, 240);
}

void TForm::SetCaption(const std::string& caption) {
    QtImpl(*this).setWindowTitle(QString::fromStdString(caption));
}

std::string TForm::Caption() const {
    return QtImpl(*this).windowTitle().toStdString();
}

void TForm::SetClientSize(int width, int height) {
    // Fixed means minimum and maximum alike, so the client area keeps this size until the next
    // call.
    QtImpl(*this).ClientArea().setFixedSize(width, height);
}

// Changing the flags hides a window that is already shown; it has to be shown again afterwards.
void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == TBorderStyle::None) {
        QtImpl(*this).setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        // CustomizeWindowHint drops the default decorations, leaving just those listed: there is
        // no maximise button.
        QtImpl(*this).setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowCloseButtonHint);
    }
}

void TForm::SetFont(const TFont& font) {
    QtImpl(*this).setFont(ToQFont(font));
}

void TForm::SetColor(TColor color) {
    QtFormImpl& window = QtImpl(*this);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window.setPalette(palette);
}

void TForm::Update() {
    // Paints at once, where Qt's update() would wait for the event loop.
    QtImpl(*this).repaint();
}

} // namespace platform
