// Completion of breeder and variety while typing: the typed licence or
// variety is completed from the first match, the completed part selected,
// the origin filled in; the shared skips; apostrophes matched as typed; and
// what showing or moving between pairs never does.

#include "Ventana.h"
#include "support/ScriptedPrompts.h"

using namespace torvel;
using namespace torvel::test;

namespace {

// Breeders and varieties in table order.
void catalogos(TestData& data)
{
    const char* criadores[][3] = {{"AB12", "Luis", "Ruiz Sanz"},
                                  {"AC30", "Ana", "Gómez Pardo"},
                                  {"OA", "Eva", "Ortiz"},
                                  {"O'B-1", "Sean", "O'Brien"}};
    for (const auto& c : criadores)
        data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", c[0]}, {"Nombre", c[1]}, {"Apellidos", c[2]}});
    for (const char* v : {"Agata", "Amarillo", "Isabela"})
        data.insert(Schema::variedadFile, "Variedades", {{"Variedad", v}});
}

// The box of a step: m/h the male's or female's breeder, mo/ho their
// origin, mv/hv their variety.
QLineEdit* cajaDe(const frmParejas& w, const QString& clave)
{
    const int i = clave.startsWith(QLatin1Char('m')) ? 0 : 1;
    const QString resto = clave.mid(1);
    if (resto == QLatin1String("o"))
        return caja(w, "txtProcedencia", i);
    if (resto == QLatin1String("v"))
        return caja(w, "txtVariedad", i);
    return caja(w, "txtCriador", i);
}

// Runs one step "box:keys": the box gets the focus (selecting its text where
// the box does) and then the keys: text, or "<bs>" / "<del>".
void paso(frmParejas& w, const QString& paso)
{
    const QString clave = paso.section(QLatin1Char(':'), 0, 0);
    const QString teclas = paso.section(QLatin1Char(':'), 1);
    QLineEdit* box = cajaDe(w, clave);
    if (!box->hasFocus()) {
        box->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    }
    if (teclas == QLatin1String("<bs>"))
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (teclas == QLatin1String("<del>"))
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeText(box, teclas);
}

} // namespace

class tst_Completado : public QObject {
    Q_OBJECT

private slots:
    void secuencias_data();
    void secuencias();
    void moverNoCambiaNada();
    void ordenDelIntro();
};

void tst_Completado::secuencias_data()
{
    QTest::addColumn<QStringList>("pasos");
    QTest::addColumn<QString>("cuadro");        // the box checked at the end
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("seleccion");
    QTest::addColumn<QString>("origen");        // that bird's origin

    // The pair starts with the male's breeder ZZ and origin "Casa"; right
    // after opening, the first change of a breeder box is not looked up.
    QTest::newRow("al abrir no se busca") << QStringList{"m:A"} << "m" << "A" << "" << "Casa";
    QTest::newRow("A completa con AB12") << QStringList{"h:Q", "m:A"} << "m" << "AB12" << "B12"
                                         << "Ruiz Sanz, Luis";
    QTest::newRow("A, C, 3") << QStringList{"h:Q", "m:A", "m:C", "m:3"} << "m" << "AC30" << "0" << "Gómez Pardo, Ana";
    QTest::newRow("retroceso tras completar") << QStringList{"h:Q", "m:A", "m:<bs>"} << "m" << "A" << ""
                                              << "Ruiz Sanz, Luis";
    QTest::newRow("la hembra tras el macho") << QStringList{"h:Q", "m:A", "h:A"} << "h" << "A" << "" << "";
    QTest::newRow("licencia desconocida") << QStringList{"h:Q", "m:A", "m:C", "m:9"} << "m" << "AC9" << "" << "";
    QTest::newRow("el origen escrito se queda") << QStringList{"h:Q", "m:A", "m:C", "m:9", "mo:Granja"} << "m"
                                                << "AC9" << "" << "Granja";
    QTest::newRow("vaciar da el primero") << QStringList{"h:Q", "m:<del>"} << "m" << "AB12" << "AB12"
                                          << "Ruiz Sanz, Luis";
    QTest::newRow("vaciar con salto pendiente") << QStringList{"m:<del>"} << "m" << "" << "" << "Casa";
    QTest::newRow("apóstrofo") << QStringList{"h:Q", "m:O", "m:'", "m:B"} << "m" << "O'B-1" << "-1"
                               << "O'Brien, Sean";
    QTest::newRow("minúsculas") << QStringList{"h:Q", "m:ab1"} << "m" << "AB12" << "2" << "Ruiz Sanz, Luis";
    QTest::newRow("asterisco es un carácter") << QStringList{"h:Q", "m:*"} << "m" << "*" << "" << "";
    QTest::newRow("variedad al abrir") << QStringList{"mv:I"} << "mv" << "Isabela" << "sabela" << "Casa";
    QTest::newRow("variedad tras completar") << QStringList{"mv:A", "mv:m"} << "mv" << "Am" << "" << "Casa";
    QTest::newRow("variedad, tercera letra") << QStringList{"mv:A", "mv:m", "mv:a"} << "mv" << "Amarillo" << "rillo"
                                             << "Casa";
    QTest::newRow("variedad desconocida") << QStringList{"mv:Q"} << "mv" << "Q" << "" << "Casa";
}

// Each sequence of typing ends with a box's text, its selection and the
// bird's origin; what the boxes show is then stored by the next re-read.
void tst_Completado::secuencias()
{
    QFETCH(QStringList, pasos);
    QFETCH(QString, cuadro);
    QFETCH(QString, texto);
    QFETCH(QString, seleccion);
    QFETCH(QString, origen);

    TestData data;
    catalogos(data);
    anadirPareja(data, 1, {{"Macho_criador", "ZZ"}, {"Macho_procede", "Casa"}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    for (const QString& p : pasos)
        paso(*w, p);

    QLineEdit* box = cajaDe(*w, cuadro);
    QCOMPARE(box->text(), texto);
    QCOMPARE(box->selectedText(), seleccion);
    if (!seleccion.isEmpty())
        QCOMPARE(box->cursorPosition(), int(texto.size() - seleccion.size()));
    const int i = cuadro.startsWith(QLatin1Char('m')) ? 0 : 1;
    QCOMPARE(caja(*w, "txtProcedencia", i)->text(), origen);

    QVERIFY(trigger(*w, "mnuRefresh"));
    const QString lado = i == 0 ? QStringLiteral("Macho_") : QStringLiteral("Hembra_");
    const QString campo = cuadro.endsWith(QLatin1Char('v')) ? QStringLiteral("variedad") : QStringLiteral("criador");
    QCOMPARE(guardado(data, 1, lado + campo).toString(), texto);
    QCOMPARE(guardado(data, 1, lado + QStringLiteral("procede")).toString(), origen);
}

// Showing pairs, moving and re-reading change no breeder, variety or origin,
// whatever the flags: the look-ups follow only what the user types.
void tst_Completado::moverNoCambiaNada()
{
    TestData data;
    catalogos(data);
    anadirPareja(data, 1, {{"Macho_criador", "A"}, {"Macho_procede", ""}, {"Hembra_variedad", "Ag"}});
    anadirPareja(data, 2, {{"Macho_criador", "AC"}, {"Macho_procede", "Otra"}, {"Macho_variedad", ""}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    paso(*w, "h:Q"); // the pending skip is used up
    paso(*w, "h:<bs>");
    QCOMPARE(caja(*w, "txtCriador", 1)->text(), QStringLiteral("AB12"));
    QVERIFY(trigger(*w, "mnuRefresh"));
    for (const char* orden : {"mnuFirst", "mnuNext", "mnuAfter", "Actualizar"}) {
        QVERIFY(trigger(*w, orden));
        QCOMPARE(caja(*w, "txtCriador", 0)->text(), guardado(data, caja(*w, "txtPareja")->text().toInt(),
                                                             "Macho_criador").toString());
    }
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(caja(*w, "txtCriador", 0)->text(), QStringLiteral("A"));
    QCOMPARE(caja(*w, "txtProcedencia", 0)->text(), QString());
    QCOMPARE(caja(*w, "txtVariedad", 1)->text(), QStringLiteral("Ag"));
    QVERIFY(trigger(*w, "mnuLast"));
    QCOMPARE(guardado(data, 1, "Macho_criador").toString(), QStringLiteral("A"));
    QCOMPARE(guardado(data, 1, "Hembra_variedad").toString(), QStringLiteral("Ag"));
    QCOMPARE(guardado(data, 2, "Macho_procede").toString(), QStringLiteral("Otra"));
    QCOMPARE(guardado(data, 2, "Hembra_criador").toString(), QStringLiteral("AB12"));
}

// Enter walks each bird's boxes, from the male's variety to the female's
// breeder and from hers to the tabs; each box entered selects its text
// except the variety.
void tst_Completado::ordenDelIntro()
{
    TestData data;
    anadirPareja(data, 1, {{"Macho_criador", "C1"}, {"Macho_anilla", "7"}, {"Macho_anyo", "1998"},
                           {"Macho_procede", "Casa"}, {"Macho_variedad", "Agata"}, {"Hembra_criador", "C2"}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QLineEdit* primera = caja(*w, "txtCriador", 0);
    primera->setFocus();
    QTRY_VERIFY(primera->hasFocus());
    const QStringList esperadas{"txtAnilla_0",  "txtAnyo_0", "txtProcedencia_0", "txtVariedad_0",
                                "txtCriador_1", "txtAnilla_1", "txtAnyo_1", "txtProcedencia_1",
                                "txtVariedad_1"};
    QStringList recorridas;
    QStringList seleccionadas;
    for (int n = 0; n < esperadas.size(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(5);
        auto* ahora = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(ahora);
        recorridas << ahora->objectName();
        seleccionadas << ahora->selectedText();
    }
    QCOMPARE(recorridas, esperadas);
    QCOMPARE(seleccionadas, (QStringList{"7", "1998", "Casa", "", "C2", "", "", "", ""}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(SSTab1(*w)->isAncestorOf(QApplication::focusWidget()) || SSTab1(*w)->hasFocus());
    QVERIFY(prompts.messages().isEmpty());
}

QTEST_MAIN(tst_Completado)
#include "tst_completado.moc"
