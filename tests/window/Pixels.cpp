/*
 * Unites one-pixel rectangles around differing pixels; the area must lie inside the image, as
 * pixel() needs valid coordinates.
 */
#include "Pixels.h"

QRect InkBox(const QImage& image, const QRect& area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}
