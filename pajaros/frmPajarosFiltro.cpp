#include "frmPajarosFiltro.h"

#include "frmPajaros.h"
#include "store/DataError.h"
#include "store/Steps.h"
#include "ui/BaseDatos.h"
#include "ui/General.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmPajarosFiltro::frmPajarosFiltro(frmPajaros& registro, QWidget* parent) : QDialog(parent), registro_(registro)
{
    setObjectName(QStringLiteral("frmPajarosFiltro"));
    setWindowTitle(QStringLiteral("Pájaros, aplicar filtro"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    const QString captions[] = {QStringLiteral("Criador ="), QStringLiteral("Año ="), QStringLiteral("Variedad = ")};
    auto* filas = new QGridLayout;
    QList<QWidget*> orden;
    for (int i = 0; i < 3; ++i) {
        chkFilter[i] = new QCheckBox(captions[i], this);
        chkFilter[i]->setObjectName(QStringLiteral("chkFilter_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setEnabled(false);
        Text1[i]->setFixedWidth(145); // 2175 twips
        General::selectAllOnFocus(Text1[i]);
        filas->addWidget(chkFilter[i], i, 0);
        filas->addWidget(Text1[i], i, 1);
        connect(chkFilter[i], &QCheckBox::clicked, this, [this, i] { chkFilter_Click(i); });
        orden << chkFilter[i] << Text1[i];
    }

    Command1Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {Command1Aceptar, Command1Cancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1Aceptar, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1Cancelar, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1Aceptar);
    botones->addStretch();
    botones->addWidget(Command1Cancelar);
    orden << Command1Aceptar << Command1Cancelar;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);

    General::setTabIndexes(orden);
    // 3615 x 2610 twips, or what the fonts need.
    setFixedSize(sizeHint().expandedTo(QSize(241, 174)));
    chkFilter[0]->setFocus();
}

void frmPajarosFiltro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!centrado_) {
        centrado_ = true;
        General::CentrarFormulario(this);
        chkFilter[0]->setFocus();
    }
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
        Text1[index]->setText(QStringLiteral("*"));
    }
}

void frmPajarosFiltro::Command1_Click(int index)
{
    if (index == 0)
        aplicar();
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// Makes the filter the register's record source. Should the source refuse
// it, the user is told and the register keeps its former source, position
// and description.
void frmPajarosFiltro::aplicar()
{
    const CriteriosFiltro c = criterios();
    const QString sentencia = FiltroPajaros::sentencia(c);
    RecordSource* fuente = registro_.dbfPajaros;

    const QString fuenteAnterior = fuente->recordSource();
    const QString filtroAnterior = registro_.filtro;
    int posicionAnterior = -1;
    runIgnoringErrors({[&] { posicionAnterior = fuente->recordset().absolutePosition(); }});

    registro_.filtro = FiltroPajaros::descripcion(c);
    fuente->setRecordSource(sentencia);
    try {
        fuente->refresh();
    } catch (const DataError& e) {
        registro_.filtro = filtroAnterior;
        fuente->setRecordSource(fuenteAnterior);
        runIgnoringErrors({[&] { fuente->refresh(); },
                           [&] {
                               if (posicionAnterior > 0)
                                   fuente->move(posicionAnterior);
                           }});
        Prompts::message(this, QStringLiteral("No se ha podido aplicar el filtro: ") + e.description(),
                         BaseDatos::messageTitle(), Prompts::Icon::Warning);
        return;
    }
    runIgnoringErrors({[&] { fuente->moveLast(); }, [&] { fuente->moveFirst(); }});
}

void frmPajarosFiltro::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace torvel
