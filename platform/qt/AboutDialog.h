// The layer's own About box, for systems whose shell has none. Private to the layer.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace platform {

// Modal to the owner's window only; returns when the box is closed.
void RunAboutDialog(QWidget* owner, const QString& applicationText, const QString& otherText,
                    const QIcon& icon);

} // namespace platform
