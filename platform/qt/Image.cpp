#include "platform/Image.h"

#include "Impl.h"

#include <QFile>
#include <QImageReader>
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

// A bitmap goes straight to Qt's own BMP reader: left to guess, or even told the format, Qt
// would load every picture plugin to ask it first, at start-up.
void TImage::LoadPicture(const std::string& resource) {
    QFile file(QString::fromStdString(resource));
    const bool bitmap = file.open(QIODevice::ReadOnly) && file.peek(2) == "BM";
    QImageReader reader(&file, bitmap ? "bmp" : QByteArray());
    reader.setAutoDetectImageFormat(!bitmap);
    WidgetOf<QLabel>(*this).setPixmap(QPixmap::fromImage(reader.read()));
}

} // namespace platform
