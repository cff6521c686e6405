// The setting Servidor= as the programs read it, without a server: a
// password is refused wherever it hides, also inside a value that is a
// connection of its own, and no message shows such a value.

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/pg/ServerAddress.h"
#include "store/pg/ServerLocation.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

class tst_ServerAddress : public QObject {
    Q_OBJECT

private slots:
    void passwordRefused_data();
    void passwordRefused();
    void soundSettingShown_data();
    void soundSettingShown();
    void connectionValuesNeverInMessages();
};

void tst_ServerAddress::passwordRefused_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("keyword") << u"host=/run/postgresql password=s3cr3t"_s;
    QTest::newRow("uri") << u"postgresql://u:s3cr3t@h/db"_s;
    QTest::newRow("uri query") << u"postgresql://h/db?password=s3cr3t"_s;
    QTest::newRow("dbname that is a connection string") << u"host=/run/postgresql dbname='user=a password=s3cr3t'"_s;
    QTest::newRow("dbname that is a uri") << u"host=/run/postgresql dbname=postgresql://u:s3cr3t@h/db"_s;
    QTest::newRow("uri whose dbname is a connection string") << u"postgresql:///?dbname=host%3Dh%20password%3Ds3cr3t"_s;
    QTest::newRow("two levels down") << u"dbname='host=h dbname=\\'user=a password=s3cr3t\\''"_s;
    QTest::newRow("another value that is a connection") << u"host=h application_name='password=s3cr3t'"_s;
    // A dbname that libpq would read as a connection string, but cannot:
    // refused as malformed, and not shown either.
    QTest::newRow("dbname that is a broken connection string") << u"host=h dbname='user=a s3cr3t'"_s;
}

// Refused before any connection is tried, and neither the refusal, the
// server as messages name it, nor the windows' description of a file
// show the password.
void tst_ServerAddress::passwordRefused()
{
    QFETCH(QString, setting);
    const ServerAddress address(setting);
    QVERIFY(!address.problem().isEmpty());
    QVERIFY2(!address.problem().contains(u"s3cr3t"_s), qPrintable(address.problem()));
    QVERIFY2(!address.shown().contains(u"s3cr3t"_s), qPrintable(address.shown()));
    const ServerLocation location(setting);
    QVERIFY(!location.describe(Schema::parejasFile).contains(u"s3cr3t"_s));
    try {
        location.open(Schema::parejasFile, true);
        QFAIL("opened");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::ConnectionLost));
        QVERIFY2(!e.description().contains(u"s3cr3t"_s), qPrintable(e.description()));
    }
}

void tst_ServerAddress::soundSettingShown_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shown");
    // In libpq's own order of its keywords.
    QTest::newRow("keywords") << u"host=club.example dbname=torvel user=criador sslmode=require"_s
                              << u"user=criador dbname=torvel host=club.example sslmode=require"_s;
    QTest::newRow("uri") << u"postgresql://criador@club.example/torvel?sslmode=require"_s
                         << u"user=criador dbname=torvel host=club.example sslmode=require"_s;
    QTest::newRow("service") << u"service=torvel"_s << u"service=torvel"_s;
    QTest::newRow("dbname that is a connection string") << u"dbname='host=club dbname=torvel'"_s
                                                        << u"dbname=(dbname=torvel host=club)"_s;
}

void tst_ServerAddress::soundSettingShown()
{
    QFETCH(QString, setting);
    QFETCH(QString, shown);
    const ServerAddress address(setting);
    QCOMPARE(address.problem(), QString());
    QCOMPARE(address.shown(), shown);
}

// What libpq or the server say may quote a value ("database \"...\" does
// not exist"): a value that is itself a connection is taken out.
void tst_ServerAddress::connectionValuesNeverInMessages()
{
    const ServerAddress address(u"host=h dbname='host=otro dbname=torvel'"_s);
    QCOMPARE(address.problem(), QString());
    QCOMPARE(address.concealing(u"database \"host=otro dbname=torvel\" does not exist"_s),
             u"database \"(no se muestra)\" does not exist"_s);
    QCOMPARE(address.concealing(u"role \"criador\" does not exist"_s), u"role \"criador\" does not exist"_s);
}

QTEST_GUILESS_MAIN(tst_ServerAddress)
#include "tst_serveraddress.moc"
