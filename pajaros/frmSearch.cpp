#include "frmSearch.h"

#include "BusquedaPajaros.h"
#include "ui/General.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace torvel {

frmSearch::frmSearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Buscar pájaros"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Label2 = new QLabel(QStringLiteral("Introduzca los datos del pájaro:"), this);
    const QString etiquetas[] = {QStringLiteral("Criador:"), QStringLiteral("Anilla:"), QStringLiteral("Año:")};
    auto* filas = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(etiquetas[i], this);
        text1[i] = new QLineEdit(this);
        text1[i]->setObjectName(QStringLiteral("text1_%1").arg(i));
        Label1[i]->setBuddy(text1[i]);
        filas->addWidget(Label1[i], i, 0);
        filas->addWidget(text1[i], i, 1);
        connect(text1[i], &QLineEdit::textChanged, this, [this] { text1_Change(); });
    }

    Command1Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command1Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    for (QPushButton* b : {Command1Cancelar, Command1Aceptar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1Aceptar, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1Cancelar, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1Cancelar);
    botones->addStretch();
    botones->addWidget(Command1Aceptar);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1Text = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusBar1Text, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(Label2);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);
    layout->addWidget(StatusBar1);

    General::setTabIndexes({text1[0], text1[1], text1[2], Command1Cancelar, Command1Aceptar});
    // 2640 x 2415 twips; the status bar's text may be wider, so the border
    // stays resizable.
    resize(qMax(176, sizeHint().width()), qMax(161, sizeHint().height()));
}

void frmSearch::mostrar()
{
    if (!cargado_)
        Form_Load();
    text1[0]->setFocus();
    exec();
}

void frmSearch::Form_Load()
{
    cargado_ = true;
    for (QLineEdit* box : text1)
        box->clear();
    General::CentrarFormulario(this);
    searchString.clear();
    StatusBar1Text->setText(searchString);
    setWindowTitle(QStringLiteral("Buscar pájaros"));
}

void frmSearch::descargar()
{
    cargado_ = false;
    hide();
}

void frmSearch::text1_Change()
{
    if (!cargado_)
        return;
    searchString = BusquedaPajaros::criterio(text1[0]->text(), text1[1]->text(), text1[2]->text());
    StatusBar1Text->setText(searchString);
}

void frmSearch::Command1_Click(int index)
{
    if (index == 1)
        searchString.clear();
    hide();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window; searchString is kept.
    cargado_ = false;
    QDialog::closeEvent(event);
}

void frmSearch::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace torvel
