#include "frmTria_Parejas.h"

#include "domain/Criador.h"
#include "frmTriaPajarosFiltro.h"
#include "store/DataError.h"
#include "store/Quoting.h"
#include "ui/BaseDatos.h"
#include "ui/General.h"
#include "ui/InbreedingBand.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvel {

namespace {

// The common ancestors listed one by one, the largest shares first; the
// rest, a crowd of tiny shares in a deep pedigree, go together in one line.
constexpr int kAntepasadosMostrados = 50;

// The generations at which a common ancestor stands above one of the birds
// (1 a parent, 2 a grandparent...; 0 the bird itself), in increasing order:
// "2", "2, 3", three or more in a row as "5–8".
QString generaciones(const QList<int>& lista)
{
    QStringList textos;
    for (qsizetype i = 0; i < lista.size();) {
        qsizetype fin = i;
        while (fin + 1 < lista.size() && lista.at(fin + 1) == lista.at(fin) + 1)
            ++fin;
        if (fin - i >= 2) {
            textos << QString::number(lista.at(i)) + QChar(0x2013) + QString::number(lista.at(fin));
        } else {
            for (qsizetype k = i; k <= fin; ++k)
                textos << QString::number(lista.at(k));
        }
        i = fin + 1;
    }
    return textos.join(QStringLiteral(", "));
}

} // namespace

frmTria_Parejas::frmTria_Parejas(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmTria_Parejas"), QStringLiteral(" Formar parejas"), parent)
{
    // Every source only reads: nothing in the assistant is ever stored.
    dbfMachos = addSource(QStringLiteral("dbfMachos"), true);
    dbfHembras = addSource(QStringLiteral("dbfHembras"), true);
    Data3 = addSource(QStringLiteral("Data3"), true);
    lado_[0].fuente = dbfMachos;
    lado_[1].fuente = dbfHembras;

    QWidget* izquierda = crearLado(0, QStringLiteral("Frame1"), QStringLiteral("Macho: "), QColor(192, 0, 0));
    QWidget* derecha = crearLado(1, QStringLiteral("Frame2"), QStringLiteral("Hembra: "), QColor(0, 192, 0));

    // The breeders' source is not shown: its two boxes hold the name found.
    buscaCriador = LookUp(Data3);
    Text5 = buscaCriador.addBox(this, QStringLiteral("Text5"), QStringLiteral("Nombre"));
    Text6 = buscaCriador.addBox(this, QStringLiteral("Text6"), QStringLiteral("Apellidos"));

    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command3 = addButton(QStringLiteral("Command3"), QStringLiteral("Aplicar &filtro"));
    Command2 = addButton(QStringLiteral("Command2"), QStringLiteral("&Cancelar"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    lblConsanguinidad = new InbreedingBand(QStringLiteral("Consanguinidad de la cría: "), this);
    lblConsanguinidad->setObjectName(QStringLiteral("lblConsanguinidad"));
    lstAntepasados = new QTreeWidget(this);
    lstAntepasados->setObjectName(QStringLiteral("lstAntepasados"));
    lstAntepasados->setColumnCount(4);
    lstAntepasados->setHeaderLabels({QStringLiteral("Antepasados comunes"), QStringLiteral("Gen. macho"),
                                     QStringLiteral("Gen. hembra"), QStringLiteral("Aporta")});
    lstAntepasados->headerItem()->setToolTip(1, QStringLiteral("Generación por el lado del macho: 1 padre, 2 abuelo..."));
    lstAntepasados->headerItem()->setToolTip(2, QStringLiteral("Generación por el lado de la hembra: 1 madre, 2 abuela..."));
    lstAntepasados->setRootIsDecorated(false);
    lstAntepasados->setSelectionMode(QAbstractItemView::NoSelection);
    lstAntepasados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Shown, not worked with: the keys stay with the lists and the buttons.
    lstAntepasados->setFocusPolicy(Qt::NoFocus);
    // Widths fixed once: nothing is measured again on each move.
    lstAntepasados->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics medida = lstAntepasados->fontMetrics();
    const int ancho = medida.horizontalAdvance(QStringLiteral("Gen. hembra")) + 2 * medida.averageCharWidth();
    for (int columna = 1; columna < 4; ++columna) {
        lstAntepasados->header()->setSectionResizeMode(columna, QHeaderView::Interactive);
        lstAntepasados->header()->resizeSection(columna, ancho);
    }
    lstAntepasados->setFixedHeight(lstAntepasados->header()->sizeHint().height()
                                   + 4 * lstAntepasados->fontMetrics().lineSpacing() + 12);

    auto* marcos = new QHBoxLayout;
    marcos->addWidget(izquierda, 1);
    marcos->addWidget(derecha, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addStretch();
    botones->addWidget(Command3);
    botones->addStretch();
    botones->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(marcos, 1);
    layout->addWidget(lblConsanguinidad);
    layout->addWidget(lstAntepasados);
    layout->addLayout(botones);

    QList<QWidget*> orden;
    for (const Lado& l : lado_)
        orden << l.Text1 << l.Text2 << l.Text3 << l.Text7 << l.Text4 << l.navegador->firstButton
              << l.navegador->previousButton << l.navegador->nextButton << l.navegador->lastButton;
    orden << Command1 << Command3 << Command2;
    General::setTabIndexes(orden);

    setSizeTwips(5925, 3390);
    setStartFocus(Command1);
}

frmTria_Parejas::~frmTria_Parejas() = default;

QWidget* frmTria_Parejas::crearLado(int indice, const QString& frame, const QString& caption, const QColor& color)
{
    Lado& l = lado_[indice];
    auto* marco = new QGroupBox(caption, this);
    marco->setObjectName(frame);

    QFont negrita = font();
    negrita.setBold(true);
    auto caja = [&](const char* nombre, bool ligada) {
        auto* box = new QLineEdit(marco);
        box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(indice));
        // Shown, never typed into.
        box->setReadOnly(true);
        if (ligada) {
            box->setFont(negrita);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Text, color);
            box->setPalette(palette);
        }
        return box;
    };
    l.Text1 = caja("Text1", true);
    l.Text2 = caja("Text2", true);
    l.Text3 = caja("Text3", true);
    l.Text7 = caja("Text7", true);
    l.Text4 = caja("Text4", false);
    // The window takes the room its boxes need, not more: the breeder and
    // the ring show six figures at least, the year four.
    const auto ancho = [](QLineEdit* box, int cifras) {
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(cifras, QLatin1Char('0'))) + 12);
    };
    ancho(l.Text1, 6);
    ancho(l.Text2, 6);
    ancho(l.Text3, 4);

    l.navegador = new RecordNavigator(marco);
    l.navegador->setObjectName(indice == 0 ? QStringLiteral("navMachos") : QStringLiteral("navHembras"));
    // The arrows take the focus here, so that the lists can be browsed by
    // keyboard alone: the assistant has no menu.
    for (QToolButton* flecha : {l.navegador->firstButton, l.navegador->previousButton, l.navegador->nextButton,
                                l.navegador->lastButton})
        flecha->setFocusPolicy(Qt::TabFocus);
    l.fuente->setNavigator(l.navegador);

    l.fuente->bind(l.Text1, QStringLiteral("Criador"));
    l.fuente->bind(l.Text2, QStringLiteral("Anilla"));
    l.fuente->bind(l.Text3, QStringLiteral("Anyo"));
    l.fuente->bind(l.Text7, QStringLiteral("Variedad"));
    connect(l.fuente, &RecordSource::reposition, this, [this, indice] { fuente_Reposition(indice); });

    auto* grid = new QGridLayout(marco);
    grid->addWidget(new QLabel(QStringLiteral("Criador:"), marco), 0, 0);
    grid->addWidget(l.Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anilla:"), marco), 0, 2);
    grid->addWidget(l.Text2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Año: "), marco), 0, 4);
    grid->addWidget(l.Text3, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Variedad:"), marco), 1, 0);
    grid->addWidget(l.Text7, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Procedencia:"), marco), 2, 0);
    grid->addWidget(l.Text4, 2, 1, 1, 5);
    grid->addWidget(l.navegador, 3, 0, 1, 6);
    return marco;
}

// ---------------------------------------------------------------- load

FormBinding::Outcome frmTria_Parejas::cargar()
{
    // A list without birds has no last record: it stays empty, "0 de 0".
    const auto alUltimo = [](RecordSource* fuente) {
        if (fuente->recordCount() > 0)
            fuente->moveLast();
    };
    FormBinding binding(this, FormBinding::MessageStyle::Description, false);
    // The breeders first, so that the look-ups of the lists' first birds find them.
    binding.step(Data3, QStringLiteral("criadores.mdb"), QStringLiteral("criadores"));
    binding.step(dbfHembras, QStringLiteral("parejas.mdb"), QStringLiteral("hembras"));
    binding.step(dbfMachos, QStringLiteral("parejas.mdb"), QStringLiteral("Machos"));
    binding.finally([this, alUltimo] { alUltimo(dbfMachos); });
    binding.finally([this, alUltimo] { alUltimo(dbfHembras); });
    binding.finally([this] {
        buscarCriador(0);
        buscarCriador(1);
    });
    binding.finally([this] { mostrarConsanguinidad(); });
    elegida_.reset();
    return binding.load(FormBinding::Failure::EndsForm);
}

// ---------------------------------------------------------------- events

// Each move of a list: its caption, and its bird's breeder by name.
void frmTria_Parejas::fuente_Reposition(int indice)
{
    // The count is exact whatever the list has been read through.
    lado_[indice].fuente->showPosition();
    buscarCriador(indice);
    mostrarConsanguinidad();
}

// The name of the breeder whose licence the side shows, "Apellidos,
// Nombre"; empty for a licence no breeder has and for a side without birds,
// so no name of another breeder is left in view.
void frmTria_Parejas::buscarCriador(int indice)
{
    const Lado& l = lado_[indice];
    l.Text4->clear();
    if (l.fuente->showsRecord()
        && buscaCriador.find(QStringLiteral("Licencia=") + quoted(l.Text1->text())) == LookUp::Outcome::Found)
        l.Text4->setText(Criador{l.Text1->text(), Text5->text(), Text6->text()}.procedencia());
}

// The inbreeding of the young of the male and the female shown, read by
// their ids: a move costs what their pedigrees hold, whatever the size of
// the lists. Nothing to compute while a side shows no bird.
void frmTria_Parejas::mostrarConsanguinidad()
{
    lstAntepasados->clear();
    const std::optional<qint64> macho = dbfMachos->currentKey();
    const std::optional<qint64> hembra = dbfHembras->currentKey();
    if (!macho || !hembra) {
        lblConsanguinidad->showReason(!macho && !hembra ? QStringLiteral("sin calcular, faltan el macho y la hembra")
                                      : !macho         ? QStringLiteral("sin calcular, falta el macho")
                                                       : QStringLiteral("sin calcular, falta la hembra"));
        return;
    }
    Consanguinidad::Pair pareja;
    try {
        pareja = consanguinidad_.pair(dbfMachos->location(), dbfMachos->fileName(), *macho, *hembra);
    } catch (const DataError& e) {
        lblConsanguinidad->showReason(QStringLiteral("sin calcular, ") + e.description());
        return;
    }
    lblConsanguinidad->showPair(pareja);
    QList<QTreeWidgetItem*> filas;
    double resto = 0;
    for (qsizetype i = 0; i < pareja.commonAncestors.size(); ++i) {
        const Consanguinidad::CommonAncestor& antepasado = pareja.commonAncestors.at(i);
        if (i >= kAntepasadosMostrados) {
            resto += antepasado.contribution;
            continue;
        }
        const QString macho = generaciones(antepasado.maleGenerations);
        const QString hembra = generaciones(antepasado.femaleGenerations);
        const QString aporta = InbreedingBand::percent(antepasado.contribution);
        auto* fila = new QTreeWidgetItem({antepasado.identity, macho, hembra, aporta});
        fila->setToolTip(0, QStringLiteral("%1: generación %2 por el macho y %3 por la hembra; aporta %4")
                                .arg(antepasado.identity, macho, hembra, aporta));
        filas << fila;
    }
    const qsizetype otros = pareja.commonAncestors.size() - kAntepasadosMostrados;
    if (otros > 0)
        filas << new QTreeWidgetItem({QStringLiteral("y %1 más").arg(otros), QString(), QString(),
                                      InbreedingBand::percent(resto)});
    lstAntepasados->addTopLevelItems(filas);
}

AveElegida frmTria_Parejas::aveMostrada(int indice) const
{
    const Lado& l = lado_[indice];
    return {l.Text1->text(), l.Text2->text(), l.Text3->text(), l.Text7->text(), l.Text4->text()};
}

void frmTria_Parejas::Command1_Click()
{
    elegida_ = ParejaElegida{aveMostrada(0), aveMostrada(1)};
    accept();
}

// The filter's statements replace the lists' sources, the females' first.
// A statement the store refuses leaves both lists as they were.
void frmTria_Parejas::Command3_Click()
{
    frmTriaPajarosFiltro filtro(this);
    if (filtro.exec() != QDialog::Accepted)
        return;
    try {
        RecordSource::setSourcesOrRestore(
            {{dbfHembras, filtro.sentenciaHembras()}, {dbfMachos, filtro.sentenciaMachos()}});
    } catch (const DataError& e) {
        Prompts::message(this, QStringLiteral("No se ha podido aplicar el filtro: ") + e.description(),
                         BaseDatos::messageTitle());
    }
}

} // namespace torvel
