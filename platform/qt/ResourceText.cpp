/*
 * Reads a file or Qt resource whole, byte for byte; one that cannot be opened reads as empty.
 */
#include "ResourceText.h"

#include <QFile>

namespace platform {

std::string ResourceText(const std::string& resource) {
    QFile file(QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

} // namespace platform
