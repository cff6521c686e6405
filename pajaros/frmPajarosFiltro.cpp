/*
 * Builds the birds filter dialog: three check boxes for breeder, year and variety, each with a
 * text box that can be typed in only while its box is ticked, and Aceptar and Cancelar buttons
 * that close the dialog. criterios() reads the ticks and texts as they stand, so the caller reads
 * them after the dialog closes and decides what they mean.
 */
#include "frmPajarosFiltro.h"

#include "ui/General.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmPajarosFiltro::frmPajarosFiltro(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmPajarosFiltro"), QStringLiteral("Pájaros, aplicar filtro"), parent)
{
    const QString captions[] = {QStringLiteral("Criador ="), QStringLiteral("Año ="), QStringLiteral("Variedad = ")};
    auto* filas = new QGridLayout;
    QList<QWidget*> orden;
    for (int i = 0; i < 3; ++i) {
        chkFilter[i] = new QCheckBox(captions[i], this);
        chkFilter[i]->setObjectName(QStringLiteral("chkFilter_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Every box starts disabled because every check box starts unticked; chkFilter_Click
        // enables a box when its row is ticked.
        Text1[i]->setEnabled(false);
        Text1[i]->setFixedWidth(General::twips(2175));
        General::selectAllOnFocus(Text1[i]);
        filas->addWidget(chkFilter[i], i, 0);
        filas->addWidget(Text1[i], i, 1);
        // The row index is captured by value, so each check box reports its own row.
        connect(chkFilter[i], &QCheckBox::clicked, this, [this, i] { chkFilter_Click(i); });
        orden << chkFilter[i] << Text1[i];
    }

    QPushButton* aceptar = addButton(QStringLiteral("Command1_0"), QStringLiteral("&Aceptar"));
    QPushButton* cancelar = addButton(QStringLiteral("Command1_1"), QStringLiteral("&Cancelar"));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addWidget(aceptar);
    botones->addStretch();
    botones->addWidget(cancelar);
    orden << aceptar << cancelar;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);

    // The tab order follows the list: each check box and then its text box, row by row, then
    // Aceptar and Cancelar.
    General::setTabIndexes(orden);
    setSizeTwips(3615, 2610);
    setStartFocus(chkFilter[0]);
}

CriteriosFiltro frmPajarosFiltro::criterios() const
{
    CriteriosFiltro c;
    for (int i = 0; i < 3; ++i) {
        c.marcado[i] = chkFilter[i]->isChecked();
        c.texto[i] = Text1[i]->text();
    }
    return c;
}

void frmPajarosFiltro::chkFilter_Click(int index)
{
    if (chkFilter[index]->isChecked()) {
        Text1[index]->setEnabled(true);
        Text1[index]->setFocus();
    } else {
        Text1[index]->setEnabled(false);
        // Unticking disables the box and writes "*" into it. criterios() still returns that text,
        // next to a false tick.
        Text1[index]->setText(QStringLiteral("*"));
    }
}

} // namespace torvel
