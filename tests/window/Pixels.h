// Reading a control's picture.
#pragma once

#include <QImage>
#include <QRect>

// The bounding box of every pixel unlike `background` within `area` of `image`; empty where
// nothing is drawn.
QRect InkBox(const QImage& image, const QRect& area, QRgb background);
