/*
 * Window that reads the breeder, variety and pairs files of a session and shows their statistics
 * in four tabs: this season's pairs, the pairs by variety, year over year, and charts beside a
 * monthly table. Each table is a StatisticsModel. A table with a total pairs a Rows model and a
 * Total model fed the same TablaEstadistica, and the total is shown in a one-row view that follows
 * the table's column widths and scrolling. cargar reads the files into estadisticas_, then mostrar
 * pushes every table into its models, and those resets redraw the views and charts; the grouping
 * combo rebuilds only the variety models. The Archivo menu exports the table in view to CSV,
 * offers document commands built by documento(), reloads and closes.
 */
#include "frmEstadisticas.h"

#include "StatisticsChart.h"
#include "StatisticsModel.h"
#include "domain/SeasonSource.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "store/StoreRecords.h"
#include "output/OutputFile.h"
#include "print/InformeEstadisticas.h"
#include "ui/DocumentCommands.h"
#include "ui/Icons.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QFileInfo>
#include <array>

namespace torvel {

frmEstadisticas::frmEstadisticas(const Sesion& sesion, std::shared_ptr<const DataLocation> location,
                                 const QString& parejasFile, QWidget* parent)
    : RegisterWindow(QStringLiteral("frmEstadisticas"), parent),
      sesion_(sesion),
      location_(std::move(location)),
      parejasFile_(parejasFile)
{
    setWindowFlag(Qt::Window);
    setWindowIcon(Icons::program(Sibling::Parejas));
    setWindowTitle(QStringLiteral("Estadísticas: %1, %2, %3").arg(sesion_.criador, sesion_.aviario, sesion_.anyo));

    // Separate Rows and Total models of the same table let each view show only its own part.
    parejas_ = new StatisticsModel(StatisticsModel::Rows, this);
    parejasTotal_ = new StatisticsModel(StatisticsModel::Total, this);
    variedades_ = new StatisticsModel(StatisticsModel::Rows, this);
    variedadesTotal_ = new StatisticsModel(StatisticsModel::Total, this);
    anyos_ = new StatisticsModel(StatisticsModel::Rows, this);
    // The year table has no total model; anyos_ also feeds both season charts.
    meses_ = new StatisticsModel(StatisticsModel::Rows, this);
    mesesTotal_ = new StatisticsModel(StatisticsModel::Total, this);

    auto* centro = new QWidget(this);
    setCentralWidget(centro);
    auto* todo = new QVBoxLayout(centro);
    lblSesion = new QLabel(centro);
    lblSesion->setObjectName(QStringLiteral("lblSesion"));
    lblSesion->setText(QStringLiteral("Criador: %1    Aviario: %2    Temporada: %3")
                           .arg(sesion_.criador, sesion_.aviario, sesion_.anyo));
    lblSesion->setTextFormat(Qt::PlainText);
    todo->addWidget(lblSesion);
    tabEstadisticas = new QTabWidget(centro);
    tabEstadisticas->setObjectName(QStringLiteral("tabEstadisticas"));
    todo->addWidget(tabEstadisticas);

    // This season.
    auto* temporada = new QWidget;
    auto* capa = new QVBoxLayout(temporada);
    // Nothing is loaded here: every model stays empty until cargar() runs.
    tblParejas = tabla(temporada, QStringLiteral("tblParejas"), parejas_, true);
    capa->addWidget(tblParejas);
    capa->addWidget(total(temporada, QStringLiteral("tblParejasTotal"), parejasTotal_, tblParejas));
    tabEstadisticas->addTab(temporada, QStringLiteral("Esta &temporada"));

    // By variety.
    auto* variedad = new QWidget;
    capa = new QVBoxLayout(variedad);
    auto* eleccion = new QHBoxLayout;
    auto* lblSegun = new QLabel(QStringLiteral("&Agrupar por la variedad:"), variedad);
    cboSegun = new QComboBox(variedad);
    cboSegun->setObjectName(QStringLiteral("cboSegun"));
    // Each combo item stores its Segun as an int in its data, which segun() reads back.
    for (const Estadisticas::Segun s : {Estadisticas::Segun::Macho, Estadisticas::Segun::Hembra, Estadisticas::Segun::Pareja})
        cboSegun->addItem(Estadisticas::nombreDeSegun(s), int(s));
    // The index is set before the signal is connected, so choosing Pareja here does not run
    // mostrarVariedades on an empty estadisticas_.
    cboSegun->setCurrentIndex(2);
    lblSegun->setBuddy(cboSegun);
    eleccion->addWidget(lblSegun);
    eleccion->addWidget(cboSegun);
    eleccion->addStretch();
    capa->addLayout(eleccion);
    tblVariedades = tabla(variedad, QStringLiteral("tblVariedades"), variedades_, true);
    capa->addWidget(tblVariedades);
    capa->addWidget(total(variedad, QStringLiteral("tblVariedadesTotal"), variedadesTotal_, tblVariedades));
    tabEstadisticas->addTab(variedad, QStringLiteral("Por &variedad"));
    // A new grouping rebuilds only the variety models, from the statistics already loaded.
    connect(cboSegun, &QComboBox::currentIndexChanged, this, [this] { mostrarVariedades(); });

    // Year over year.
    auto* anyos = new QWidget;
    capa = new QVBoxLayout(anyos);
    tblAnyos = tabla(anyos, QStringLiteral("tblAnyos"), anyos_, true);
    capa->addWidget(tblAnyos);
    tabEstadisticas->addTab(anyos, QStringLiteral("&Año a año"));

    // Charts, each drawn from the model of its table.
    auto* graficos = new QWidget;
    auto* rejilla = new QGridLayout(graficos);
    // Both season charts and tblAnyos share anyos_, so one reset redraws all three.
    chtCifras = new StatisticsChart(StatisticsChart::SeasonCounts, anyos_, graficos);
    chtCifras->setObjectName(QStringLiteral("chtCifras"));
    chtTasas = new StatisticsChart(StatisticsChart::SeasonRates, anyos_, graficos);
    chtTasas->setObjectName(QStringLiteral("chtTasas"));
    chtMeses = new StatisticsChart(StatisticsChart::MonthLayings, meses_, graficos);
    chtMeses->setObjectName(QStringLiteral("chtMeses"));
    auto* mesesCapa = new QVBoxLayout;
    // The monthly table is built without sorting, so it always keeps the table's own order.
    tblMeses = tabla(graficos, QStringLiteral("tblMeses"), meses_, false);
    mesesCapa->addWidget(tblMeses);
    mesesCapa->addWidget(total(graficos, QStringLiteral("tblMesesTotal"), mesesTotal_, tblMeses));
    rejilla->addWidget(chtCifras, 0, 0);
    rejilla->addWidget(chtTasas, 0, 1);
    rejilla->addWidget(chtMeses, 1, 0);
    rejilla->addLayout(mesesCapa, 1, 1);
    tabEstadisticas->addTab(graficos, QStringLiteral("&Gráficos"));

    setCommands(comandos());
    resize(1000, 640);
}

frmEstadisticas::~frmEstadisticas() = default;

QList<Command> frmEstadisticas::comandos()
{
    const QString archivo = QStringLiteral("mnuArchivo");
    QList<Command> tabla{
        Command::menu(archivo, QStringLiteral("&Archivo")),
        Command::item(QStringLiteral("mnuExportarCsv"), QStringLiteral("Exportar la tabla a &CSV…"), archivo,
                      Qt::CTRL | Qt::Key_E, [this] { exportarCsv(); }),
    };
    // Adds the document commands for a document named Estadisticas, with Ctrl+P and Ctrl+Shift+P
    // as shortcuts; the document is built by documento() only when a command asks for it.
    tabla += DocumentCommands::items(this, archivo,
                                     {QStringLiteral("Estadisticas"), QString(), Qt::CTRL | Qt::Key_P,
                                      Qt::CTRL | Qt::SHIFT | Qt::Key_P, [this] { return documento(); }});
    tabla += {
        Command::separator(archivo),
        Command::item(QStringLiteral("mnuActualizar"), QStringLiteral("&Actualizar"), archivo, Qt::Key_F5,
                      [this] { cargar(); }),
        Command::item(QStringLiteral("mnuClose"), QStringLiteral("&Cerrar"), archivo, Qt::CTRL | Qt::Key_F4,
                      [this] { close(); }),
    };
    return tabla;
}

QTableView* frmEstadisticas::tabla(QWidget* parent, const QString& name, StatisticsModel* model, bool sortable)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->setAlternatingRowColors(true);
    if (sortable) {
        // The view owns the proxy. Sorting by sortRole makes numbers compare as numbers and puts
        // empty rates first.
        auto* orden = new QSortFilterProxyModel(view);
        orden->setSortRole(StatisticsModel::sortRole);
        orden->setSourceModel(model);
        view->setModel(orden);
        view->setSortingEnabled(true);
        // With no sort column set, the rows keep the source order until a header is clicked.
        view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the table's own order first
    } else {
        view->setModel(model);
    }
    return view;
}

QTableView* frmEstadisticas::total(QWidget* parent, const QString& name, StatisticsModel* model, QTableView* above)
{
    // One row under the table, its columns as wide as the table's.
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    view->horizontalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont negrita = view->font();
    negrita.setBold(true);
    view->setFont(negrita);
    // The height fits exactly one row of the default size, plus the frame above and below.
    view->setFixedHeight(view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
    // The total's columns take each new width of the table's columns. Because its own scroll bars
    // are off, it scrolls sideways with the table's bar.
    connect(above->horizontalHeader(), &QHeaderView::sectionResized, view,
            [view](int column, int, int size) { view->setColumnWidth(column, size); });
    connect(above->horizontalScrollBar(), &QScrollBar::valueChanged, view->horizontalScrollBar(),
            &QScrollBar::setValue);
    // After each reset of the total model, every width is copied again from the table above, since
    // the reset alone keeps none of the table's widths.
    connect(model, &QAbstractItemModel::modelReset, view, [view, above] {
        for (int c = 0; c < above->model()->columnCount(); ++c)
            view->setColumnWidth(c, above->columnWidth(c));
    });
    return view;
}

bool frmEstadisticas::cargar()
{
    // leidas is set only as the last step inside run, so mostrar runs only when the reading
    // reached its end.
    bool leidas = false;
    run([this, &leidas] {
        StoreRecords fuentes(location_, {Schema::criadoresFile, Schema::variedadFile, parejasFile_});
        estadisticas_ = Estadisticas::leer(sesion_, fuentes.temporadas());
        leidas = true;
    });
    if (leidas)
        mostrar();
    return leidas;
}

Estadisticas::Segun frmEstadisticas::segun() const
{
    return Estadisticas::Segun(cboSegun->currentData().toInt());
}

void frmEstadisticas::mostrar()
{
    // The same table goes to the Rows and the Total model, so the rows and the total always come
    // from one reading.
    const TablaEstadistica parejas = estadisticas_.tablaDeParejas();
    parejas_->setTable(parejas);
    parejasTotal_->setTable(parejas);
    mostrarVariedades();
    anyos_->setTable(estadisticas_.tablaDeAnyos());
    const TablaEstadistica meses = estadisticas_.tablaDeMeses();
    meses_->setTable(meses);
    mesesTotal_->setTable(meses);
    // Fitting the columns after all the resets resizes the header sections, and the total views
    // copy those widths.
    for (QTableView* view : {tblParejas, tblVariedades, tblAnyos, tblMeses})
        view->resizeColumnsToContents();
}

void frmEstadisticas::mostrarVariedades()
{
    // The variety table is computed again from estadisticas_ for the current grouping.
    const TablaEstadistica variedades = estadisticas_.tablaPorVariedad(segun());
    variedades_->setTable(variedades);
    variedadesTotal_->setTable(variedades);
    tblVariedades->resizeColumnsToContents();
}

TablaEstadistica frmEstadisticas::tablaEnVista() const
{
    // The table of the tab in view, its rows in the order shown.
    QTableView* vista = nullptr;
    // Tab index to view; any other tab, which is the charts tab, exports the monthly table.
    switch (tabEstadisticas->currentIndex()) {
    case EstaTemporada:
        vista = tblParejas;
        break;
    case PorVariedad:
        vista = tblVariedades;
        break;
    case AnyoAAnyo:
        vista = tblAnyos;
        break;
    default:
        vista = tblMeses;
        break;
    }
    // Sortable views wrap the model in a proxy, while tblMeses holds its model directly.
    auto* orden = qobject_cast<QSortFilterProxyModel*>(vista->model());
    auto* modelo = qobject_cast<StatisticsModel*>(orden ? orden->sourceModel() : vista->model());
    TablaEstadistica tabla = modelo->table();
    if (orden) {
        // The rows are rebuilt in the order shown, mapping each proxy row to its source row; the
        // columns and the total stay as they were.
        tabla.filas.clear();
        for (int r = 0; r < orden->rowCount(); ++r)
            tabla.filas << modelo->table().filas.at(orden->mapToSource(orden->index(r, 0)).row());
    }
    return tabla;
}

QString frmEstadisticas::nombreCsv() const
{
    static const std::array<QString, 4> partes{QStringLiteral("parejas"), QStringLiteral("variedades"),
                                               QStringLiteral("temporadas"), QStringLiteral("meses")};
    // The tab index is clamped to 0–3 before it picks the name part; on the charts tab the name
    // ends in "-meses.csv".
    return QStringLiteral("estadisticas-%1-%2-%3.csv")
        .arg(Document::fileNamePart(sesion_.criador), Document::fileNamePart(sesion_.anyo),
             partes.at(size_t(qBound(0, tabEstadisticas->currentIndex(), 3))));
}

void frmEstadisticas::exportarCsv()
{
    const QString ruta = Prompts::saveFile(
        this, {QStringLiteral("Exportar la tabla a CSV"), QStringLiteral("Archivos CSV (*.csv)|*.csv"), QString(),
               nombreCsv()});
    if (ruta.isEmpty())
        return;
    // The CSV takes the place of the file chosen: never of a file of another
    // kind (a data file picked by mistake).
    if (QFileInfo(ruta).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0) {
        Prompts::message(this,
                         QStringLiteral("La tabla no se ha exportado: el nombre del archivo debe terminar en .csv (%1).")
                             .arg(QFileInfo(ruta).fileName()),
                         QStringLiteral("Exportar la tabla a CSV"), Prompts::Icon::Warning);
        return;
    }
    OutputFile archivo(ruta);
    QString error;
    // A failure to open and a failure to commit both end in a single message carrying the reason
    // from why().
    if (!archivo.open()) {
        error = archivo.why();
    } else {
        // The CSV of the table in view, in its shown row order, is written as UTF-8.
        archivo.write(tablaEnVista().csv().toUtf8());
        if (!archivo.commit())
            error = archivo.why();
    }
    if (!error.isEmpty())
        Prompts::message(this, QStringLiteral("No se ha podido escribir %1:\n%2").arg(ruta, error),
                         QStringLiteral("Exportar la tabla a CSV"), Prompts::Icon::Critical);
}

std::unique_ptr<Document> frmEstadisticas::documento() const
{
    const std::array<StatisticsChart::Kind, 3> tipos{StatisticsChart::SeasonCounts, StatisticsChart::SeasonRates,
                                                     StatisticsChart::MonthLayings};
    QList<InformeEstadisticas::Grafico> graficos;
    for (const StatisticsChart::Kind tipo : tipos) {
        // The charts are drawn from the tables printed with them.
        const TablaEstadistica tabla =
            tipo == StatisticsChart::MonthLayings ? estadisticas_.tablaDeMeses() : estadisticas_.tablaDeAnyos();
        // Each drawing copies its kind and table. Whenever it paints, it builds a temporary Rows
        // model so that paint reads a model the same way the window's charts do.
        graficos << InformeEstadisticas::Grafico{StatisticsChart::title(tipo),
                                                 [tipo, tabla](QPainter& painter, const QRectF& area) {
                                                     StatisticsModel modelo(StatisticsModel::Rows);
                                                     modelo.setTable(tabla);
                                                     StatisticsChart::paint(tipo, modelo, painter, area);
                                                 }};
    }
    // The report gets four tables, the variety table grouped as the combo is now, together with
    // its charts and today's date.
    return std::make_unique<InformeEstadisticas>(
        sesion_,
        QList<TablaEstadistica>{estadisticas_.tablaDeParejas(), estadisticas_.tablaPorVariedad(segun()),
                                estadisticas_.tablaDeAnyos(), estadisticas_.tablaDeMeses()},
        graficos, QDate::currentDate());
}

} // namespace torvel
