#include "platform/AboutBox.h"
#include "Impl.h"
#include "QtFormImpl.h"
#include "WindowPlacement.h"
#include "platform/Form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace platform {

// The About box: the program, the system, the other texts (a web address as a link) and the
// physical memory.

// Modal to the owner's window only; returns when the box is closed.
void RunAboutDialog(QtFormImpl& owner, const QString& applicationText, const QString& otherText,
                    const QIcon& icon);

namespace {

constexpr int kIconSide = 32;

QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool IsWebAddress(const QString& line) {
    return line.startsWith(QLatin1String("http://")) || line.startsWith(QLatin1String("https://"));
}

// Shown readable (Cyrillic letters, not percent codes), opened as the browser expects it.
QLabel* LinkLabel(const QString& address) {
    const QUrl url(address.trimmed());
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(),
                                      url.toDisplayString().toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    // By mouse only: the link never takes the focus, so Enter always means OK.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setOpenExternalLinks(true);
    return label;
}

QFrame* Separator() {
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QVBoxLayout* TextColumn(const QString& applicationText, const QString& otherText) {
    auto* column = new QVBoxLayout;
    column->addWidget(PlainLabel(applicationText));
    column->addWidget(PlainLabel(QSysInfo::prettyProductName()));
    column->addWidget(PlainLabel(QStringLiteral("Версия ядра: ") + QSysInfo::kernelVersion()));
    column->addWidget(Separator());
    for (const QString& line : otherText.split(QStringLiteral("\r\n"))) {
        column->addWidget(IsWebAddress(line) ? LinkLabel(line) : PlainLabel(line));
    }
    column->addWidget(Separator());
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const auto kib = static_cast<qulonglong>(pages) * static_cast<qulonglong>(pageSize) / 1024;
        column->addWidget(
            PlainLabel(QStringLiteral("Физической памяти: %1 КБ").arg(russian.toString(kib))));
    }
    return column;
}

QDialogButtonBox* OkButton(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon()); // a plain button, as the shell's box has; some styles add a tick
    // Enter presses it wherever the focus is; Escape closes the dialog by itself.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    return buttons;
}

} // namespace

void RunAboutDialog(QtFormImpl& owner, const QString& applicationText, const QString& otherText,
                    const QIcon& icon) {
    const ModalBox modal(BoxBlocks::ItsOwner, &owner);
    Centred<QDialog> dialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("О программе ") + applicationText);
    dialog.setWindowIcon(icon);
    dialog.setWindowModality(ModalityFor(BoxBlocks::ItsOwner));

    auto* body = new QHBoxLayout;
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(icon.pixmap(kIconSide, kIconSide));
    iconLabel->setFixedSize(kIconSide, kIconSide);
    body->addWidget(iconLabel, 0, Qt::AlignTop);
    body->addSpacing(12);
    body->addLayout(TextColumn(applicationText, otherText), 1);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed frame, as the shell's box has
    layout->addLayout(body);
    layout->addWidget(OkButton(dialog));

    dialog.exec();
}

void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const TIcon& icon) {
    RunAboutDialog(QtImpl(owner), QString::fromStdString(applicationText),
                   QString::fromStdString(otherText), ToQIcon(icon));
}

} // namespace platform
