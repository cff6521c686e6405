// The addresses AVIARIOS opens: an http or https address, or a bare host
// given "http://"; one plain mail address made a mailto: with nothing after
// it. Anything else a box can hold (a shared file may hold anything) opens
// nothing.

#include "Direcciones.h"

#include <QTest>

using namespace torvel;

// Each slot checks Direcciones directly, without opening a window.
class tst_Direcciones : public QObject {
    Q_OBJECT

private slots:
    void web_data();
    void web();
    void correo_data();
    void correo();
    void avisos();
};

void tst_Direcciones::web_data()
{
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<QString>("abierta"); // empty: refused

    // Accepted web addresses come back in normal form: blanks trimmed, scheme and host in lower
    // case, an accented path percent-encoded, a host in other letters turned into its ASCII form.
    QTest::newRow("http") << "http://www.aviario.es" << "http://www.aviario.es";
    QTest::newRow("https with path and query, blanks around")
        << "  https://aviario.es/precios?a=1&b=2  " << "https://aviario.es/precios?a=1&b=2";
    QTest::newRow("bare host") << "www.aviario.es" << "http://www.aviario.es";
    QTest::newRow("bare host with a path") << "aviario.es/pájaros" << "http://aviario.es/p%C3%A1jaros";
    QTest::newRow("bare host with a port") << "aviario.es:8080/x" << "http://aviario.es:8080/x";
    QTest::newRow("scheme in capitals") << "HTTP://Aviario.ES/" << "http://aviario.es/";
    QTest::newRow("a host in other letters") << "http://año.es" << "http://xn--ao-zja.es";

    // Every other scheme, any blank or line break, a missing or dash-led host, a host without a
    // dot, or a user name before the host is refused.
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("a local file without slashes") << "FILE:/etc/passwd" << "";
    QTest::newRow("a script") << "javascript:alert(1)" << "";
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << "";
    QTest::newRow("another scheme") << "ftp://aviario.es" << "";
    QTest::newRow("a mail address") << "mailto:a@b.es" << "";
    QTest::newRow("an option, blank before it") << " --help" << "";
    QTest::newRow("a host that begins with a dash") << "-x.aviario.es" << "";
    QTest::newRow("a name without a dot") << "intranet" << "";
    QTest::newRow("http without a host") << "http://" << "";
    QTest::newRow("http with one slash") << "http:/aviario.es" << "";
    QTest::newRow("three slashes") << "http:///etc/passwd" << "";
    QTest::newRow("a blank inside") << "http://aviario.es/a b" << "";
    QTest::newRow("a line break inside") << "aviario.es\n--help" << "";
    QTest::newRow("a user name before the host") << "http://www.banco.es@aviario.es" << "";
    QTest::newRow("a network path") << "\\\\servidor\\carpeta" << "";
    QTest::newRow("empty") << "   " << "";
}

void tst_Direcciones::web()
{
    QFETCH(QString, escrita);
    QFETCH(QString, abierta);
    // value_or turns a refusal, an empty optional, into the empty string the column uses for
    // "refused".
    QCOMPARE(Direcciones::web(escrita).value_or(QString()), abierta);
}

void tst_Direcciones::correo_data()
{
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<QString>("abierta"); // empty: refused

    // Unlike the web address, a mail address keeps its letter case and accents unencoded, and a
    // host without a dot is accepted.
    QTest::newRow("an address") << "club@pardal.es" << "mailto:club@pardal.es";
    QTest::newRow("mailto: and blanks around") << " mailto:Club@Pardal.es " << "mailto:Club@Pardal.es";
    QTest::newRow("accents, apostrophe, plus")
        << "josé.o'neil+cría@aviario.es" << "mailto:josé.o'neil+cría@aviario.es";
    QTest::newRow("a host without a dot") << "a@b" << "mailto:a@b";

    // Anything after the address (a query, a fragment, a second address, an escaped line), any
    // blank, a leading dash, a missing side of @, two @ or an empty host label is refused.
    QTest::newRow("an attachment") << "mailto:a@b?attach=/etc/passwd" << "";
    QTest::newRow("a subject") << "a@b.es?subject=hola" << "";
    QTest::newRow("two addresses") << "a@b.es,c@d.es" << "";
    QTest::newRow("an escaped line") << "a@b.es%0Abcc:c@d.es" << "";
    QTest::newRow("a fragment") << "a@b.es#x" << "";
    QTest::newRow("angle brackets") << "<a@b.es>" << "";
    QTest::newRow("a blank inside") << "a b@c.es" << "";
    QTest::newRow("an option") << "--help" << "";
    QTest::newRow("an option, blank before it") << " -compose@a.es" << "";
    QTest::newRow("nothing before @") << "@a.es" << "";
    QTest::newRow("nothing after @") << "a@" << "";
    QTest::newRow("two @") << "a@@b.es" << "";
    QTest::newRow("a host that begins with a dash") << "a@-b.es" << "";
    QTest::newRow("an empty label") << "a@b..es" << "";
    QTest::newRow("a web address") << "http://a.es" << "";
}

void tst_Direcciones::correo()
{
    QFETCH(QString, escrita);
    QFETCH(QString, abierta);
    QCOMPARE(Direcciones::correo(escrita).value_or(QString()), abierta);
}

// The messages show what the box holds, blanks around it dropped and a long
// text cut.
void tst_Direcciones::avisos()
{
    // The message quotes the box's text without the blanks around it.
    QCOMPARE(Direcciones::avisoWeb(QStringLiteral(" file:///etc/passwd ")),
             QStringLiteral("«file:///etc/passwd» no es una dirección de internet que se pueda abrir. Escriba una "
                            "dirección que empiece por http:// o https://, o el nombre del sitio, como "
                            "www.aviario.es."));
    QCOMPARE(Direcciones::avisoCorreo(QStringLiteral("mailto:a@b?attach=/etc/passwd")),
             QStringLiteral("«mailto:a@b?attach=/etc/passwd» no es una dirección de correo electrónico que se "
                            "pueda usar. Escriba solo la dirección, como nombre@aviario.es."));
    // A text of 5000 letters is cut, so the whole message stays under 400 characters.
    QVERIFY(Direcciones::avisoWeb(QString(5000, QLatin1Char('x'))).size() < 400);
}

// No QApplication is made, since these checks need no widgets.
QTEST_APPLESS_MAIN(tst_Direcciones)
#include "tst_direcciones.moc"
