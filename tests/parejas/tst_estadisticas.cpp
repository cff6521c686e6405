// The statistics window opened from the pairs register on the statistics'
// fixture (support/SeasonsFixture.h), read back from its models, not from
// pixels: the tables with their totals, the variety grouping, sorting, and
// charts that hold the same values as their tables.

#include "StatisticsChart.h"
#include "StatisticsModel.h"
#include "Ventana.h"
#include "frmEstadisticas.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/SeasonsFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

// A view's rows as shown, cells joined by "|".
QStringList mostradas(const QAbstractItemModel* m)
{
    // Reads each cell with the display role, so rates come back as their formatted text ("88,9 %",
    // "—") and an empty cell leaves two pipes side by side. Rows follow the model's current order,
    // which is how the sort tests see a sort.
    QStringList filas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c)
            celdas << m->data(m->index(r, c)).toString();
        filas << celdas.join(u'|');
    }
    return filas;
}

// Matches the header's display text exactly, and the first match wins; an unknown title gives -1.
int columna(const QAbstractItemModel* m, const QString& titulo)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// Reads one column, chosen by its header title, from top to bottom in the model's current row
// order. Used where only the order or one field matters.
QStringList columnaMostrada(const QAbstractItemModel* m, const QString& titulo)
{
    const int c = columna(m, titulo);
    QStringList celdas;
    for (int r = 0; r < m->rowCount(); ++r)
        celdas << m->data(m->index(r, c)).toString();
    return celdas;
}

// Returns the view's own model, the one its sortByColumn acts on, so what is read here follows the
// user's sorting.
QAbstractItemModel* modelo(const QWidget& w, const QString& tabla)
{
    return child<QTableView>(&w, tabla)->model();
}

} // namespace

class tst_Estadisticas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedFromTheRegister();
    void thisSeasonWithItsTotal();
    void sortsByAnyColumn();
    void groupsByTheVarietyChosen();
    void yearOverYear();
    void chartsHoldTheTablesValues();
    void readsAgainWhatIsStored();
    void exportsTheTableInViewAsCsv();
    void exportCancelledWritesNothing();
    void exportNeverReplacesADataFile();
    void exportNeverFollowsALinkToADataFile();
    void savesTheWholeStatisticsAsPdf();
    void printPreview();

private:
    frmEstadisticas* abrir();

    // Rebuilt for every test by init and filled by fillSeasons, so a test that writes to the
    // store, as readsAgainWhatIsStored does, leaves nothing behind for the next.
    std::unique_ptr<TestData> data_;
    // Scripted answers for the file and message prompts. Each test queues what it expects before
    // triggering the command, and allShown() then tells whether every queued prompt appeared.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // The pairs register; the statistics window is found among its children, so it is destroyed
    // along with it.
    std::unique_ptr<frmParejas> registro_;
};

void tst_Estadisticas::init()
{
    data_ = std::make_unique<TestData>();
    fillSeasons(*data_);
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void tst_Estadisticas::cleanup()
{
    // Reverse of creation: the register, and the statistics window under it, go before the prompts
    // and the data they were opened on.
    registro_.reset();
    prompts_.reset();
    data_.reset();
}

frmEstadisticas* tst_Estadisticas::abrir()
{
    // Same breeder, aviary and season in every test; the expected rows below are worked from the
    // fixture's 1999 season.
    registro_ = abrirParejas(kStatsBreeder, kStatsAviary, u"1999"_s);
    // A register that did not open and a command that was not triggered both give null, which
    // every test catches with QVERIFY before touching the window.
    if (!registro_ || !trigger(*registro_, u"mnuEstadisticas"_s))
        return nullptr;
    return registro_->findChild<frmEstadisticas*>();
}

void tst_Estadisticas::openedFromTheRegister()
{
    registro_ = abrirParejas(kStatsBreeder, kStatsAviary, u"1999"_s);
    QVERIFY(registro_);
    QCOMPARE(command(*registro_, u"mnuEstadisticas"_s)->text(), u"&Estadísticas"_s);
    QCOMPARE(command(*registro_, u"mnuEstadisticas"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    // The register has to be the active window for the Ctrl+E key press to reach its shortcut; the
    // key press is used instead of trigger() so that the shortcut itself is tested.
    QVERIFY(activate(registro_.get()));
    QTest::keyClick(registro_.get(), Qt::Key_E, Qt::ControlModifier);
    auto* w = registro_->findChild<frmEstadisticas*>();
    QVERIFY(w);
    QTRY_VERIFY(w->isVisible());
    // The title is made of the breeder, the aviary and the season the register was opened on.
    QCOMPARE(w->windowTitle(), u"Estadísticas: AB12, Central, 1999"_s);
    // Asked for again: the same window, not a second one.
    QVERIFY(trigger(*registro_, u"mnuEstadisticas"_s));
    // findChildren searches recursively, so a second statistics window anywhere under the register
    // would make this 2.
    QCOMPARE(registro_->findChildren<frmEstadisticas*>().size(), 1);
}

void tst_Estadisticas::thisSeasonWithItsTotal()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    // Worked from pair 1 (Huevos 9, Hueros 1, Nacidos 8, Bajas 1, Anillados 7): 88,9 % is 8 of 9
    // and 87,5 % is 7 of 8. A rate whose base is zero shows "—": pair 3 has no eggs, and pair 2
    // hatched none. The variety "verde " keeps its trailing blank, and pair 4's male has no
    // variety.
    QCOMPARE(mostradas(modelo(*w, u"tblParejas"_s)),
             QStringList({u"1|1|M1|Verde|H1|Amarillo|2|9|1|8|1|7|88,9 %|100,0 %|87,5 %|Buena"_s,
                          u"2|2|M2|verde |H2|Blanco|1|4|4|0|0|0|0,0 %|—|—|MUY MALA"_s,
                          u"3|3|M3|Amarillo|H3|Amarillo|0|0|0|0|0|0|—|—|—|MUY MALA"_s,
                          u"4|4|M4||H4|Amarillo|2|5|0|5|1|4|100,0 %|100,0 %|80,0 %|Regular"_s}));
    // Sums of the four rows: 18 eggs, 13 hatched and 11 ringed, giving 72,2 % (13 of 18) and 84,6
    // % (11 of 13). The pair-specific cells and the grade stay empty.
    QCOMPARE(mostradas(modelo(*w, u"tblParejasTotal"_s)),
             QStringList({u"Total|4|||||5|18|5|13|2|11|72,2 %|100,0 %|84,6 %|"_s}));
    // The grade on its colour.
    const QAbstractItemModel* m = modelo(*w, u"tblParejas"_s);
    // Row 3 is pair 4 in the unsorted order, graded "Regular"; only that grade's background is
    // checked.
    const int grado = columna(m, u"Calificación"_s);
    QCOMPARE(m->data(m->index(3, grado), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
}

void tst_Estadisticas::sortsByAnyColumn()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    auto* vista = child<QTableView>(w, u"tblParejas"_s);
    const QAbstractItemModel* m = vista->model();
    // Rates by value, no rate below every rate; numbers as numbers.
    vista->sortByColumn(columna(m, u"Fertilidad"_s), Qt::DescendingOrder);
    // Descending fertility gives pair 4 (100,0 %), pair 1 (88,9 %), pair 2 (0,0 %), then pair 3,
    // whose "—" sorts after even 0 %.
    QCOMPARE(columnaMostrada(m, u"Pareja"_s), QStringList({u"4"_s, u"1"_s, u"2"_s, u"3"_s}));
    vista->sortByColumn(columna(m, u"Huevos"_s), Qt::AscendingOrder);
    QCOMPARE(columnaMostrada(m, u"Huevos"_s), QStringList({u"0"_s, u"4"_s, u"5"_s, u"9"_s}));
    vista->sortByColumn(columna(m, u"Supervivencia"_s), Qt::AscendingOrder);
    // Both pairs without a rate come first in ascending order, before 80,0 %.
    QCOMPARE(columnaMostrada(m, u"Supervivencia"_s), QStringList({u"—"_s, u"—"_s, u"80,0 %"_s, u"87,5 %"_s}));
    // The total stays where it is.
    QCOMPARE(modelo(*w, u"tblParejasTotal"_s)->rowCount(), 1);
}

void tst_Estadisticas::groupsByTheVarietyChosen()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    auto* segun = child<QComboBox>(w, u"cboSegun"_s);
    // The default grouping pairs the male's variety with the female's.
    QCOMPARE(segun->currentText(), u"de la pareja"_s);
    // An empty male variety reads "(sin variedad)" and sorts first. The "Verde" and "verde " pairs
    // stay in separate rows, since their females differ too.
    QCOMPARE(columnaMostrada(modelo(*w, u"tblVariedades"_s), u"Variedad"_s),
             QStringList({u"(sin variedad) × Amarillo"_s, u"Amarillo × Amarillo"_s, u"Verde × Amarillo"_s,
                          u"verde × Blanco"_s}));
    segun->setCurrentIndex(segun->findText(u"del macho"_s));
    // Grouped by male, "Verde" and "verde " fall into one group of 2 pairs: Puestas 2+1=3, Huevos
    // 9+4=13, Hueros 1+4=5, Nacidos 8, so Fertilidad is 8 of 13, 61,5 %.
    QCOMPARE(mostradas(modelo(*w, u"tblVariedades"_s)),
             QStringList({u"(sin variedad)|1|2|5|0|5|1|4|100,0 %|100,0 %|80,0 %"_s,
                          u"Amarillo|1|0|0|0|0|0|0|—|—|—"_s, u"Verde|2|3|13|5|8|1|7|61,5 %|100,0 %|87,5 %"_s}));
    segun->setCurrentIndex(segun->findText(u"de la hembra"_s));
    // Grouped by female, Amarillo gathers pairs 1, 3 and 4: 9+0+5=14 eggs with 1 huero, so 13
    // hatched, 92,9 %.
    QCOMPARE(mostradas(modelo(*w, u"tblVariedades"_s)),
             QStringList({u"Amarillo|3|4|14|1|13|2|11|92,9 %|100,0 %|84,6 %"_s, u"Blanco|1|1|4|4|0|0|0|0,0 %|—|—"_s}));
    // The total does not depend on the grouping; it matches this season's total row.
    QCOMPARE(mostradas(modelo(*w, u"tblVariedadesTotal"_s)),
             QStringList({u"Total|4|5|18|5|13|2|11|72,2 %|100,0 %|84,6 %"_s}));
}

void tst_Estadisticas::yearOverYear()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    // One row per season. 1997's single pair laid nothing, so all its rates are "—", and the 1999
    // row equals this season's total.
    QCOMPARE(mostradas(modelo(*w, u"tblAnyos"_s)),
             QStringList({u"1997|1|0|0|0|0|0|0|—|—|—"_s, u"1998|2|2|6|2|4|0|4|66,7 %|100,0 %|100,0 %"_s,
                          u"1999|4|5|18|5|13|2|11|72,2 %|100,0 %|84,6 %"_s}));
}

void tst_Estadisticas::chartsHoldTheTablesValues()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    const QAbstractItemModel* anyos = modelo(*w, u"tblAnyos"_s);
    // valueRole gives the raw number behind a cell rather than its formatted text. A cell without
    // a rate gives an invalid QVariant, which the rate lines below rely on.
    const auto valor = [](const QAbstractItemModel* m, int fila, const QString& titulo) {
        return m->data(m->index(fila, columna(m, titulo)), StatisticsModel::valueRole);
    };

    // Bars of eggs, hatched and ringed per season.
    QChart* cifras = child<StatisticsChart>(w, u"chtCifras"_s)->chart();
    QCOMPARE(cifras->series().size(), 1);
    auto* barras = qobject_cast<QBarSeries*>(cifras->series().first());
    QVERIFY(barras);
    QCOMPARE(barras->count(), 3);
    // Each bar set is labelled with its column's title, which is how its column is looked up. It
    // holds one value per season row, in row order.
    for (QBarSet* set : barras->barSets()) {
        QCOMPARE(set->count(), anyos->rowCount());
        for (int r = 0; r < anyos->rowCount(); ++r)
            QCOMPARE(set->at(r), valor(anyos, r, set->label()).toDouble());
    }
    QCOMPARE(barras->barSets().at(0)->label(), u"Huevos"_s);
    // The first set is eggs, and its third value is 1999's 18.
    QCOMPARE(barras->barSets().at(0)->at(2), 18.0);

    // Lines of the three rates per season, in %; a season without the rate
    // has no point (1997 has none at all).
    QChart* tasas = child<StatisticsChart>(w, u"chtTasas"_s)->chart();
    QCOMPARE(tasas->series().size(), 3);
    for (QAbstractSeries* s : tasas->series()) {
        auto* linea = qobject_cast<QLineSeries*>(s);
        QVERIFY(linea);
        QList<QPointF> esperados;
        for (int r = 0; r < anyos->rowCount(); ++r) {
            const QVariant v = valor(anyos, r, linea->name());
            if (v.isValid())
                esperados << QPointF(r, v.toDouble() * 100);
        }
        QCOMPARE(linea->points(), esperados);
        // 1997 has no rate at all, so each line has only the 1998 and 1999 points.
        QCOMPARE(linea->count(), 2);
    }

    // Layings by month, the undated-looking "primavera" apart.
    const QAbstractItemModel* meses = modelo(*w, u"tblMeses"_s);
    QChart* porMes = child<StatisticsChart>(w, u"chtMeses"_s)->chart();
    auto* puestas = qobject_cast<QBarSeries*>(porMes->series().first());
    QVERIFY(puestas);
    QCOMPARE(puestas->barSets().size(), 1);
    // A single bar set with one bar per row of the monthly table, each holding that row's Puestas
    // value.
    QCOMPARE(puestas->barSets().first()->count(), meses->rowCount());
    for (int r = 0; r < meses->rowCount(); ++r)
        QCOMPARE(puestas->barSets().first()->at(r), valor(meses, r, u"Puestas"_s).toDouble());
    // The season's months come in order, and the laying listed under "Fecha no válida" comes last.
    QCOMPARE(columnaMostrada(meses, u"Mes"_s), QStringList({u"marzo 1999"_s, u"abril 1999"_s, u"Fecha no válida"_s}));
}

void tst_Estadisticas::readsAgainWhatIsStored()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    // Another program adds a dated clutch to pair 3.
    data_->exec(Schema::parejasFile,
                u"UPDATE parejas SET Fecha_puesta2 = '02/05/1999', Huevos_puesta2 = '4', Hueros_puesta2 = '1', "
                "Anillas_puesta2 = 'P|Q|R' "
                "WHERE Criador = 'AB12' AND Aviario = 'Central' AND Anyo = '1999' AND Pareja = 3"_s);
    // The window reads the store again. Pair 3 now has 4 eggs, 1 huero and three rings, so Puestas
    // 5+1=6, Huevos 18+4=22, Nacidos 13+3=16 and Anillados 11+3=14, giving 72,7 % and 87,5 %.
    QVERIFY(trigger(*w, u"mnuActualizar"_s));
    QCOMPARE(mostradas(modelo(*w, u"tblParejasTotal"_s)),
             QStringList({u"Total|4|||||6|22|6|16|2|14|72,7 %|100,0 %|87,5 %|"_s}));
    // The season table and its chart move with the total: 1999's eggs are 22 in both.
    QCOMPARE(columnaMostrada(modelo(*w, u"tblAnyos"_s), u"Huevos"_s), QStringList({u"0"_s, u"6"_s, u"22"_s}));
    QChart* cifras = child<StatisticsChart>(w, u"chtCifras"_s)->chart();
    QCOMPARE(qobject_cast<QBarSeries*>(cifras->series().first())->barSets().at(0)->at(2), 22.0);
}

void tst_Estadisticas::exportsTheTableInViewAsCsv()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    QTemporaryDir dir;
    // QTemporaryDir removes the directory and its files when the test returns.
    const QString path = dir.filePath(u"anyos.csv"_s);
    // The year over year, newest first as the user sorted it.
    child<QTabWidget>(w, u"tabEstadisticas"_s)->setCurrentIndex(frmEstadisticas::AnyoAAnyo);
    auto* vista = child<QTableView>(w, u"tblAnyos"_s);
    vista->sortByColumn(columna(vista->model(), u"Temporada"_s), Qt::DescendingOrder);
    prompts_->expectSaveFile(u"Exportar la tabla a CSV"_s, path);
    // The export takes the table on the current tab, in the order its view shows.
    QVERIFY(trigger(*w, u"mnuExportarCsv"_s));
    QVERIFY(prompts_->allShown());
    // The proposed name carries the breeder, the season and the table.
    QCOMPARE(prompts_->fileRequests().last().proposedName, u"estadisticas-AB12-1999-temporadas.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The CSV holds raw values, not the shown text: rates as fractions with a dot and at most four
    // decimals, 100 % as "1", and no rate as an empty field.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             u"Temporada,Parejas,Puestas,Huevos,Hueros,Nacidos,Bajas,Anillados,Fertilidad,Eclosión,Supervivencia\n"
             "1999,4,5,18,5,13,2,11,0.7222,1,0.8462\n"
             "1998,2,2,6,2,4,0,4,0.6667,1,1\n"
             "1997,1,0,0,0,0,0,0,,,\n"_s);

    // This season: the rows and the total under them.
    child<QTabWidget>(w, u"tabEstadisticas"_s)->setCurrentIndex(frmEstadisticas::EstaTemporada);
    prompts_->expectSaveFile(u"Exportar la tabla a CSV"_s, dir.filePath(u"parejas.csv"_s));
    QVERIFY(trigger(*w, u"mnuExportarCsv"_s));
    QFile parejas(dir.filePath(u"parejas.csv"_s));
    QVERIFY(parejas.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final newline, leaving the header, four pairs
    // and the total.
    const QStringList lineas = QString::fromUtf8(parejas.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 6);
    // For pair 2, the blank after "verde" survives, and its two "—" rates become empty fields.
    QCOMPARE(lineas.at(2), u"2,2,M2,verde ,H2,Blanco,1,4,4,0,0,0,0,,,MUY MALA"_s);
    // The empty grade of the total row leaves a trailing comma.
    QCOMPARE(lineas.last(), u"Total,4,,,,,5,18,5,13,2,11,0.7222,1,0.8462,"_s);
}

void tst_Estadisticas::exportCancelledWritesNothing()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    QTemporaryDir dir;
    // An empty file name stands for the user cancelling the save dialog.
    prompts_->expectSaveFile(u"Exportar la tabla a CSV"_s, QString());
    QVERIFY(trigger(*w, u"mnuExportarCsv"_s));
    QVERIFY(prompts_->allShown());
    // Nothing was written into the fresh directory.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void tst_Estadisticas::exportNeverReplacesADataFile()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    // Looked at from outside only: this process has the file open through
    // SQLite, and closing a descriptor of it would drop SQLite's locks.
    const QString datos = data_->path(Schema::parejasFile);
    // Size and time come through QFileInfo, which reads the file's metadata without opening it.
    const QFileInfo antes(datos);
    // The user picks the data file itself. Its name does not end in .csv, so the export is refused
    // with a warning.
    prompts_->expectSaveFile(u"Exportar la tabla a CSV"_s, datos);
    prompts_->expectMessage(u"La tabla no se ha exportado: el nombre del archivo debe terminar en .csv (parejas.mdb)."_s,
                            Prompts::Answer::Ok, u"Exportar la tabla a CSV"_s, Prompts::Icon::Warning);
    QVERIFY(trigger(*w, u"mnuExportarCsv"_s));
    QVERIFY(prompts_->allShown());
    const QFileInfo despues(datos);
    QCOMPARE(despues.size(), antes.size());
    QCOMPARE(despues.lastModified(), antes.lastModified());
    // The fixture's nine rows are all still there.
    QCOMPARE(data_->scalar(Schema::parejasFile, u"SELECT count(*) FROM parejas"_s).toInt(), 9);
}

// A name that ends in .csv but is a link to a data file: refused with a
// message; the data file and the link stay as they were.
void tst_Estadisticas::exportNeverFollowsALinkToADataFile()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    QTemporaryDir dir;
    const QString datos = data_->path(Schema::parejasFile);
    const QString enlace = dir.filePath(u"tabla.csv"_s);
    // QFile::link makes a symbolic link, so "tabla.csv" passes the name check and only its target
    // shows what it is.
    QVERIFY(QFile::link(datos, enlace));
    const QFileInfo antes(datos);
    prompts_->expectSaveFile(u"Exportar la tabla a CSV"_s, enlace);
    // The message names the link as chosen and the data file by its canonical path.
    prompts_->expectMessage(u"No se ha podido escribir %1:\nlleva a '%2', un archivo de datos de Torvel98"_s.arg(
                                enlace, QFileInfo(datos).canonicalFilePath()),
                            Prompts::Answer::Ok, u"Exportar la tabla a CSV"_s, Prompts::Icon::Critical);
    QVERIFY(trigger(*w, u"mnuExportarCsv"_s));
    QVERIFY(prompts_->allShown());
    // The link was not replaced by a regular file.
    QVERIFY(QFileInfo(enlace).isSymLink());
    const QFileInfo despues(datos);
    QCOMPARE(despues.size(), antes.size());
    QCOMPARE(despues.lastModified(), antes.lastModified());
    QCOMPARE(data_->scalar(Schema::parejasFile, u"SELECT count(*) FROM parejas"_s).toInt(), 9);
}

void tst_Estadisticas::savesTheWholeStatisticsAsPdf()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"estadisticas.pdf"_s);
    prompts_->expectSaveFile(u"Exportar a PDF"_s, path);
    QVERIFY(trigger(*w, u"mnuPdfEstadisticas"_s));
    QVERIFY(prompts_->allShown());
    QCOMPARE(prompts_->fileRequests().last().proposedName, u"estadisticas-AB12-1999.pdf"_s);

    // The PDF is read back with the pdftotext tool, which must be on the path. If it does not
    // start, waitForFinished returns false and the test fails there.
    QProcess pdftotext;
    // -layout keeps the page's columns side by side, and "-" sends the text to standard output.
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Four tables, a page each, and the three charts on two pages.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(paginas.size(), 6);
    for (int i = 0; i < paginas.size(); ++i) {
        // Every page carries the season title and its own "Página n de 6".
        QVERIFY2(paginas.at(i).contains(u"Estadísticas de la temporada 1999"_s), qPrintable(paginas.at(i)));
        QVERIFY(paginas.at(i).contains(u"Página %1 de 6"_s.arg(i + 1)));
    }
    // Page 1 is this season's table, with a "—" rate and the total's 72,2 %. Page 2 is the variety
    // table in its default grouping, page 3 the year-over-year table and page 4 the monthly one;
    // pages 5 and 6 hold the charts.
    QVERIFY(paginas.at(0).contains(u"Temporada 1999: parejas"_s));
    QVERIFY(paginas.at(0).contains(u"M1"_s));
    QVERIFY(paginas.at(0).contains(u"87,5 %"_s));
    QVERIFY(paginas.at(0).contains(u"MUY MALA"_s));
    QVERIFY(paginas.at(0).contains(u"—"_s));
    QVERIFY(paginas.at(0).contains(u"72,2 %"_s));
    QVERIFY(paginas.at(1).contains(u"por variedad de la pareja"_s));
    QVERIFY(paginas.at(1).contains(u"(sin variedad) × Amarillo"_s));
    QVERIFY(paginas.at(2).contains(u"Año a año"_s));
    QVERIFY(paginas.at(2).contains(u"66,7 %"_s));
    QVERIFY(paginas.at(3).contains(u"Fecha no válida"_s));
    QVERIFY(paginas.at(4).contains(u"Huevos, nacidos y anillados por temporada"_s));
    QVERIFY(paginas.at(4).contains(u"Fertilidad, eclosión y supervivencia por temporada"_s));
    QVERIFY(paginas.at(5).contains(u"Puestas por mes de la temporada"_s));
}

void tst_Estadisticas::printPreview()
{
    frmEstadisticas* w = abrir();
    QVERIFY(w);
    QCOMPARE(command(*w, u"mnuImprimirEstadisticas"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QString titulo;
    // whenModal runs the lambda once the preview dialog shows modally; rejecting the dialog ends
    // its event loop, so trigger() returns.
    auto vista = whenModal<QPrintPreviewDialog>([&titulo](QPrintPreviewDialog* d) {
        titulo = d->windowTitle();
        d->reject();
    });
    QVERIFY(trigger(*w, u"mnuImprimirEstadisticas"_s));
    // done() tells that the dialog really appeared and the lambda ran.
    QVERIFY(vista->done());
    // The preview's window title carries the document's title.
    QVERIFY2(titulo.contains(u"Estadísticas de la temporada 1999"_s), qPrintable(titulo));
}

QTEST_MAIN(tst_Estadisticas)
#include "tst_estadisticas.moc"
