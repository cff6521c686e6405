/*
 * Turns what is typed as breeder, ring and year into a criteria text in searchString, which the
 * status bar shows as it changes. mostrar() runs Form_Load only while cargado_ is false, so a
 * later opening shows the earlier fields again. Aceptar only hides the window and Cancelar also
 * clears searchString. The close box and descargar() reset cargado_, so the next opening starts
 * empty.
 */
#include "frmSearch.h"

#include "BusquedaPajaros.h"
#include "ui/General.h"
#include "ui/StatusText.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace torvel {

frmSearch::frmSearch(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmSearch"), QStringLiteral("Buscar pájaros"), parent, Border::Sizeable)
{
    auto* Label2 = new QLabel(QStringLiteral("Introduzca los datos del pájaro:"), this);
    const QString etiquetas[] = {QStringLiteral("Criador:"), QStringLiteral("Anilla:"), QStringLiteral("Año:")};
    auto* filas = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* etiqueta = new QLabel(etiquetas[i], this);
        text1[i] = new QLineEdit(this);
        text1[i]->setObjectName(QStringLiteral("text1_%1").arg(i));
        etiqueta->setBuddy(text1[i]);
        filas->addWidget(etiqueta, i, 0);
        filas->addWidget(text1[i], i, 1);
        // Also fires when Form_Load clears the boxes, because cargado_ is already true at that
        // point.
        connect(text1[i], &QLineEdit::textChanged, this, [this] { text1_Change(); });
    }

    QPushButton* cancelar = addButton(QStringLiteral("Command1_1"), QStringLiteral("&Cancelar"));
    QPushButton* aceptar = addButton(QStringLiteral("Command1_0"), QStringLiteral("&Aceptar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(cancelar);
    botones->addStretch();
    botones->addWidget(aceptar);

    auto* barra = new QStatusBar(this);
    barra->setSizeGripEnabled(true);
    StatusBar1 = new StatusText(barra);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    barra->addWidget(StatusBar1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(Label2);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);
    layout->addWidget(barra);

    General::setTabIndexes({text1[0], text1[1], text1[2], cancelar, aceptar});
    setSizeTwips(2640, 2415);
    setStartFocus(text1[0]);
}

void frmSearch::mostrar()
{
    // Runs only on the first opening or after an unload. Otherwise the fields typed last time show
    // again.
    if (!cargado_)
        Form_Load();
    text1[0]->setFocus();
    // Blocks until a button's hide() or the close box ends the modal loop.
    exec();
}

void frmSearch::Form_Load()
{
    cargado_ = true;
    for (QLineEdit* box : text1)
        box->clear();
    General::CentrarFormulario(this);
    // Cleared after the boxes. Clearing them has already run text1_Change, which left its own
    // criterion in searchString, and this drops it.
    searchString.clear();
    StatusBar1->setText(searchString);
    setWindowTitle(QStringLiteral("Buscar pájaros"));
}

void frmSearch::descargar()
{
    cargado_ = false;
    hide();
}

void frmSearch::text1_Change()
{
    // While the window is unloaded, a change to the fields leaves searchString alone.
    if (!cargado_)
        return;
    searchString = BusquedaPajaros::criterio(text1[0]->text(), text1[1]->text(), text1[2]->text());
    StatusBar1->setText(searchString);
}

void frmSearch::Command1_Click(int index)
{
    // Cancelar (index 1) leaves searchString empty. Aceptar (0) leaves it as last built from the
    // fields.
    if (index == 1)
        searchString.clear();
    hide();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window; searchString is kept.
    cargado_ = false;
    SuiteDialog::closeEvent(event);
}

} // namespace torvel
