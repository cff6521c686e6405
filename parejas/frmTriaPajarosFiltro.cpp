/*
 * Builds the candidate filter dialog: one group box per side, male on the left and female on the
 * right, each holding three rows (breeder, year, variety) of a check box and a text box, plus
 * Aceptar and Cancelar. Clicking a check box enables its text box or disables it and resets it to
 * "*". After the dialog is accepted, the caller reads sentenciaMachos and sentenciaHembras, which
 * read each side's boxes at that moment and pass them to FiltroPajaros::sentencia. The tab order
 * comes from the `orden` list: crearLado fills it row by row, the buttons are added after, and it
 * is applied once every widget exists.
 */
#include "frmTriaPajarosFiltro.h"

#include "ui/General.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmTriaPajarosFiltro::frmTriaPajarosFiltro(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmTriaPajarosFiltro"), QStringLiteral("Selección parejas, aplicar filtro"), parent)
{
    QList<QWidget*> orden;
    // crearLado appends to `orden`, so the male side must be built first for Tab to go through the
    // male rows before the female ones.
    QWidget* izquierda = crearLado(QStringLiteral("Frame1_0"), QStringLiteral("Selección del macho: "),
                                   QStringLiteral("chkFilter_%1"), QStringLiteral("Text1_%1"), macho_, orden);
    QWidget* derecha = crearLado(QStringLiteral("Frame1_1"), QStringLiteral("Selección de la hembra: "),
                                 QStringLiteral("chkFilterHembra_%1"), QStringLiteral("Text2_%1"), hembra_, orden);
    // Only the male boxes select their text when they get the focus.
    for (QLineEdit* box : macho_.textos)
        General::selectAllOnFocus(box);

    QPushButton* aceptar = addButton(QStringLiteral("Command1_0"), QStringLiteral("&Aceptar"));
    QPushButton* cancelar = addButton(QStringLiteral("Command1_1"), QStringLiteral("&Cancelar"));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    orden << aceptar << cancelar;

    auto* botones = new QHBoxLayout;
    botones->addWidget(aceptar);
    botones->addStretch();
    botones->addWidget(cancelar);

    auto* marcos = new QGridLayout(this);
    marcos->addWidget(izquierda, 0, 0);
    marcos->addWidget(derecha, 0, 1);
    marcos->addLayout(botones, 1, 1);
    // Row 2 stays empty and takes the spare height, which keeps the frames and buttons at the top.
    marcos->setRowStretch(2, 1);

    General::setTabIndexes(orden);
    setSizeTwips(7590, 2760);
    // This needs `macho_.marcas` to have been filled by crearLado above.
    setStartFocus(macho_.marcas[0]);
}

QWidget* frmTriaPajarosFiltro::crearLado(const QString& frame, const QString& caption, const QString& marca,
                                         const QString& texto, Lado& lado, QList<QWidget*>& orden)
{
    const QString captions[] = {QStringLiteral("Criador ="), QStringLiteral("Año ="), QStringLiteral("Variedad = ")};
    auto* marco = new QGroupBox(caption, this);
    marco->setObjectName(frame);
    auto* filas = new QGridLayout(marco);
    // Row i becomes criterion i in Lado::criterios, so the caption order must match the order
    // CriteriosFiltro uses.
    for (int i = 0; i < 3; ++i) {
        lado.marcas[i] = new QCheckBox(captions[i], marco);
        // For example, "chkFilter_%1" with i = 1 gives "chkFilter_1".
        lado.marcas[i]->setObjectName(marca.arg(i));
        lado.textos[i] = new QLineEdit(marco);
        lado.textos[i]->setObjectName(texto.arg(i));
        // A text box starts disabled and empty, and only a click on its check box enables it.
        lado.textos[i]->setEnabled(false);
        lado.textos[i]->setFixedWidth(General::twips(2175));
        filas->addWidget(lado.marcas[i], i, 0);
        filas->addWidget(lado.textos[i], i, 1);
        // `lado` is captured by reference, which works because it is macho_ or hembra_, members
        // that live as long as the dialog. The slot runs on user clicks, not on setChecked.
        connect(lado.marcas[i], &QCheckBox::clicked, this, [this, &lado, i] { chkFilter_Click(lado, i); });
        orden << lado.marcas[i] << lado.textos[i];
    }
    return marco;
}

// Unchecked rows still copy their text, for example "*". FiltroPajaros::sentencia only reads a
// text whose `marcado` flag is set.
CriteriosFiltro frmTriaPajarosFiltro::Lado::criterios() const
{
    CriteriosFiltro c;
    for (int i = 0; i < 3; ++i) {
        c.marcado[i] = marcas[i]->isChecked();
        c.texto[i] = textos[i]->text();
    }
    return c;
}

QString frmTriaPajarosFiltro::sentenciaMachos() const
{
    return FiltroPajaros::sentencia(macho_.criterios(), FiltroPajaros::Sexo::Macho);
}

QString frmTriaPajarosFiltro::sentenciaHembras() const
{
    return FiltroPajaros::sentencia(hembra_.criterios(), FiltroPajaros::Sexo::Hembra);
}

// Checked: the text box takes the criterion. Unchecked: it is put aside
// holding "*".
void frmTriaPajarosFiltro::chkFilter_Click(Lado& lado, int index)
{
    QLineEdit* box = lado.textos[index];
    if (lado.marcas[index]->isChecked()) {
        box->setEnabled(true);
        // Focus moves to the box so the criterion can be typed straight after the click.
        box->setFocus();
    } else {
        box->setEnabled(false);
        box->setText(QStringLiteral("*"));
    }
}

} // namespace torvel
