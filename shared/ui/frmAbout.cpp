/*
 * Builds the program's modal About dialog: the application icon, a bold title, the version, a
 * disclaimer, a line and an OK button, at a fixed size. mostrar creates it on the stack and runs
 * exec, so the dialog lives only until the user closes it.
 */
#include "ui/frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

namespace {
// 5160 x 1755 twips at 15 twips a pixel.
constexpr QSize kStartSize(344, 117);
}

frmAbout::frmAbout(const QString& title, const QString& version, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Acerca de ") + title);
    setModal(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // The application's window icon at 32 by 32; with no icon set the label stays empty.
    picIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(QStringLiteral("Torvel98: ") + title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // A copy of the label's own font, so only the weight changes.
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    lblVersion = new QLabel(QStringLiteral("Versión ") + version, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    lblDisclaimer = new QLabel(QStringLiteral("Se entrega tal cual, sin garantía de ningún tipo."), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Default and auto-default so Enter presses OK wherever the focus is.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    // Esc reaches QDialog::reject, Enter the default button: both close.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDisclaimer);
    // The stretch keeps the three texts at the top beside the icon.
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    // Stretch 1 gives the texts all spare width, leaving the icon at its own width.
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // A fixed border: the documented size, or what the fonts need if more.
    setFixedSize(kStartSize.expandedTo(minimumSizeHint()));
}

void frmAbout::mostrar(QWidget* parent, const QString& title, const QString& version)
{
    // A stack object: exec blocks until the dialog closes and it is destroyed on return.
    frmAbout about(title, version, parent);
    about.exec();
}

} // namespace torvel
