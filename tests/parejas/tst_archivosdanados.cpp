// The session start and the pairs register loading over data files that are
// damaged, foreign or out of reach: the message of PAREJAS for each, nothing
// crashes, nothing is written.

#include "Ventana.h"
#include "frmInitSesion.h"
#include "frmTria_Parejas.h"
#include "ui/RecordNavigator.h"
#include "support/DamagedFiles.h"
#include "support/OrdinaryUser.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// Builds the message expected for a failed load from the description alone; the integer argument
// is ignored.
QString mensaje(int, const QString& description)
{
    return QStringLiteral("Error inesperado: ") + description;
}

// Fills the files the three loads read: one aviary, one breeder and one variety, pairs 1 and 2
// with male rings 7 and 8, and two birds whose sex values are -1 and 0.
void llenar(TestData& data)
{
    data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", kAviario}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", kCriador}});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", "Agata"}});
    anadirPareja(data, 1, {{"Macho_anilla", "7"}});
    anadirPareja(data, 2, {{"Macho_anilla", "8"}});
    data.addBird(kCriador, "M1", "2020", -1);
    data.addBird(kCriador, "H1", "2021", 0);
}

} // namespace

class tst_ArchivosDanados : public QObject {
    Q_OBJECT

private slots:
    void inicioDeSesion_data();
    void inicioDeSesion();
    void registro_data();
    void registro();
    void asistente_data();
    void asistente();
};

// The session start lists the aviaries and breeders.
void tst_ArchivosDanados::inicioDeSesion_data()
{
    addDamagedRows({Schema::criadoresFile});
}

void tst_ArchivosDanados::inicioDeSesion()
{
    TORVEL_FETCH_DAMAGED(damaged, file);

    TestData data;
    llenar(data);
    int aviarios = -1;
    // The lambda returns whether the form bound, and it records the aviary combo's count so that
    // the count can be compared afterwards.
    checkDamagedLoad(damaged, file, data, mensaje, [&] {
        frmInitSesion d;
        const bool bound = d.cargar();
        aviarios = child<QComboBox>(&d, "DBCombo1")->count();
        d.close();
        return bound;
    });
    // Only a bound load is checked for data; the single aviary inserted by llenar gives a count of
    // 1.
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(aviarios, 1);
}

// The register binds all three files.
void tst_ArchivosDanados::registro_data()
{
    // The register reads every schema file, so each file gets its damaged rows here.
    addDamagedRows(Schema::fileNames());
}

void tst_ArchivosDanados::registro()
{
    TORVEL_FETCH_DAMAGED(damaged, file);

    TestData data;
    llenar(data);
    QString anilla;
    checkDamagedLoad(damaged, file, data, mensaje, [&] {
        auto w = abrirParejas();
        if (w)
            anilla = caja(*w, "txtAnilla", 0)->text();
        return w != nullptr;
    });
    // The ring is compared only on a bound load; otherwise it can stay empty.
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(anilla, QStringLiteral("8"));
}

// The pair-forming assistant reads the breeders and the two lists of birds.
void tst_ArchivosDanados::asistente_data()
{
    // Only these two files are given damaged rows, because the assistant reads breeders and birds.
    addDamagedRows({Schema::criadoresFile, Schema::parejasFile});
}

void tst_ArchivosDanados::asistente()
{
    TORVEL_FETCH_DAMAGED(damaged, file);

    TestData data;
    llenar(data);
    QString machos;
    checkDamagedLoad(damaged, file, data, mensaje, [&] {
        frmTria_Parejas d;
        const bool bound = d.cargar() == FormBinding::Outcome::Bound;
        // The caption is read before closing; with the one bird of sex -1, the bound check expects
        // "1 de 1".
        machos = child<RecordNavigator>(&d, "navMachos")->caption();
        d.close();
        return bound;
    });
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(machos, QStringLiteral("1 de 1"));
}

TORVEL_TEST_MAIN_AS_ORDINARY_USER(QApplication, tst_ArchivosDanados)

#include "tst_archivosdanados.moc"
