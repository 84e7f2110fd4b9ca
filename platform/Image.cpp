/*
 * Shows a picture in a QLabel at the picture's own size, held to the top left corner.
 */
#include "Image.h"

#include <QLabel>
#include <QPixmap>

namespace platform {

namespace {

QLabel* NewPictureLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setScaledContents(false);
    return label;
}

} // namespace

TImage::TImage(TWinControl& parent) : TControl(NewPictureLabel(parent.Container())) {}

void TImage::LoadPicture(const std::string& resource) {
    // A resource that can't be loaded gives a null pixmap, and the label shows nothing.
    static_cast<QLabel*>(Handle())->setPixmap(QPixmap(QString::fromStdString(resource)));
}

} // namespace platform
