// PAJAROS started on a damaged parejas.mdb: besides its message, it offers
// the newest copy that passes the integrity check; taken, the register
// opens on it and the damaged file is kept aside; refused, nothing changes.

#include "Ventana.h"
#include "store/DataCopies.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class tst_CopiaAlArrancar : public QObject {
    Q_OBJECT

private slots:
    void oferta_data();
    void oferta();
};

void tst_CopiaAlArrancar::oferta_data()
{
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

void tst_CopiaAlArrancar::oferta()
{
    QFETCH(bool, aceptar);
    TestData data;
    const DataCopies copies(data.dir());
    data.addBird(u"A"_s, u"1"_s, u"2024"_s);
    copies.makeDaily(QDate(2026, 5, 1));
    data.addBird(u"A"_s, u"2"_s, u"2024"_s);
    copies.makeDaily(QDate(2026, 5, 2));
    // The newest copy is damaged too: the one offered is the one before.
    const QString newest = copies.folderOf(QDate(2026, 5, 2)) + u"/parejas.mdb"_s;
    write(newest, contents(newest).left(1024));
    data.addBird(u"A"_s, u"3"_s, u"2024"_s);
    const QByteArray whole = contents(data.path(Schema::parejasFile));
    const QByteArray damaged = whole.left(whole.size() / 2);
    write(data.path(Schema::parejasFile), damaged);

    ScriptedPrompts prompts;
    prompts.expectMessage(u"Error inesperado: 3049 La base de datos 'parejas.mdb' está dañada."_s);
    prompts.expectMessage(u"Hay una copia sana de parejas.mdb del 01/05/2026, hecha al cerrar un programa tras "
                          "guardar.\n\n¿Desea ponerla en lugar del archivo dañado? Se perderá lo guardado después de "
                          "esa copia; el archivo dañado se guardará aparte en la carpeta de las copias."_s,
                          aceptar ? Prompts::Answer::Yes : Prompts::Answer::No, QString(), Prompts::Icon::Question);
    if (aceptar)
        prompts.expectMessage(u"Se ha puesto la copia del 01/05/2026 en lugar de parejas.mdb. El archivo dañado se ha "
                              "guardado en %1."_s.arg(QDir::toNativeSeparators(copies.folder())));
    auto w = abrirRegistro();
    QVERIFY(prompts.allShown());
    if (!aceptar) {
        QVERIFY(!w);
        QCOMPARE(contents(data.path(Schema::parejasFile)), damaged);
        return;
    }
    QVERIFY(w);
    QCOMPARE(dbfPajaros(*w)->caption(), u"Registro: 1 de 1"_s);
    QCOMPARE(txtAnilla(*w)->text(), u"1"_s);
    const QStringList aside = QDir(copies.folder()).entryList({u"antes-de-restaurar-*"_s}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(copies.folder() + u'/' + aside.first() + u"/parejas.mdb"_s), damaged);
}

QTEST_MAIN(tst_CopiaAlArrancar)
#include "tst_copiaalarrancar.moc"
