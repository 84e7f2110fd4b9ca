#include "Image.h"

#include "Impl.h"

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

TImage::TImage(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(NewPictureLabel(&parent.Container()))) {}

void TImage::LoadPicture(const std::string& resource) {
    WidgetOf<QLabel>(*this).setPixmap(QPixmap(QString::fromStdString(resource)));
}

} // namespace platform
