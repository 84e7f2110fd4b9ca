#include "Painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTransform>

#include <algorithm>

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the first `characters` characters of a UTF-8 text.
std::size_t BeginningLength(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < characters; ++count) {
        ++end;
        while (end < text.size() && IsContinuationByte(text[end])) {
            ++end;
        }
    }
    return end;
}

// The beginning of a text that can show in `width` pixels. Characters narrower than a quarter
// of a pixel are only the zero-width ones (joiners, combining marks), so beyond four
// characters a pixel the rest cannot show and is never converted or measured.
struct Beginning {
    QString text;
    bool whole;
};

Beginning VisibleBeginning(std::string_view text, int width) {
    const std::size_t characters = static_cast<std::size_t>(std::max(width, 0)) * 4 + 16;
    const std::size_t length = BeginningLength(text, characters);
    return {QString::fromUtf8(text.data(), static_cast<qsizetype>(length)), length == text.size()};
}

} // namespace

void PaintCaption(QPainter& painter, const QRect& rect, const QString& text, const QFont& face,
                  TColor color, Qt::Alignment horizontal, bool wordWrap) {
    if (text.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(face);
    painter.setPen(ToQColor(color));
    const int flags = static_cast<int>(horizontal | Qt::AlignTop) |
                      (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect, flags, text);
    painter.restore();
}

QString ElidedLine(std::string_view text, const QFontMetrics& metrics, int width) {
    const Beginning beginning = VisibleBeginning(text, width);
    if (beginning.whole && metrics.horizontalAdvance(beginning.text) <= width) {
        return beginning.text;
    }
    QString shown = metrics.elidedText(beginning.text, Qt::ElideRight, width);
    // A cut-off beginning of zero-width characters fits all the same; it still must read as
    // incomplete.
    if (!beginning.whole && !shown.endsWith(kEllipsis)) {
        while (!shown.isEmpty() && metrics.horizontalAdvance(shown + kEllipsis) > width) {
            shown.chop(1);
        }
        shown += kEllipsis;
        if (metrics.horizontalAdvance(shown) > width) {
            shown.clear();
        }
    }
    return shown;
}

bool LineFits(std::string_view text, const QFontMetrics& metrics, int width) {
    const Beginning beginning = VisibleBeginning(text, width);
    return beginning.whole && metrics.horizontalAdvance(beginning.text) <= width;
}

QString TextBeginning(std::string_view text, std::size_t characters) {
    const std::size_t length = BeginningLength(text, characters);
    QString beginning = QString::fromUtf8(text.data(), static_cast<qsizetype>(length));
    if (length < text.size()) {
        beginning += kEllipsis;
    }
    return beginning;
}

QRect DeviceRect(const QPainter& painter, const QRect& rect) {
    // Each edge to its nearest device pixel boundary, as the widget's clip has them.
    const QRectF exact = painter.deviceTransform().mapRect(QRectF(rect));
    return QRect(QPoint(qRound(exact.left()), qRound(exact.top())),
                 QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
}

int EdgeWidth(const QPainter& painter) {
    return std::max(1, static_cast<int>(painter.deviceTransform().m11()));
}

void FillDevicePixels(QPainter& painter, const QRect& device, const QColor& color) {
    // Through the inverse transform the rect's edges map back onto whole device pixels.
    painter.fillRect(painter.deviceTransform().inverted().mapRect(QRectF(device)), color);
}

void PaintOutline(QPainter& painter, const QRect& device, int width, const QColor& topLeft,
                  const QColor& bottomRight) {
    FillDevicePixels(painter, QRect(device.left(), device.top(), device.width(), width), topLeft);
    FillDevicePixels(painter, QRect(device.left(), device.top(), width, device.height()), topLeft);
    FillDevicePixels(painter,
                     QRect(device.left(), device.bottom() - width + 1, device.width(), width),
                     bottomRight);
    FillDevicePixels(painter,
                     QRect(device.right() - width + 1, device.top(), width, device.height()),
                     bottomRight);
}

QRect PaintEdgeLines(QPainter& painter, const QRect& device, bool raised, const QPalette& palette) {
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const int width = EdgeWidth(painter);
    PaintOutline(painter, device, width, raised ? light : dark, raised ? dark : light);
    return device.adjusted(width, width, -width, -width);
}

} // namespace platform
