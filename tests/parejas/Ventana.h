#pragma once

// Helpers shared by the PAREJAS window tests: a season in a test data
// directory, the pairs register opened on it, and its controls by name.

#include "frmParejas.h"
#include "store/Schema.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVariantMap>
#include <memory>

namespace torvel::test {

// The season of the tests: breeder AB12 in aviary Central, 1999.
inline const QString kCriador = QStringLiteral("AB12");
inline const QString kAviario = QStringLiteral("Central");
inline const QString kAnyo = QStringLiteral("1999");

// A pair of the season with this number (and cage), plus any other fields.
inline qint64 anadirPareja(TestData& data, int numero, QVariantMap campos = {},
                           const QString& criador = kCriador, const QString& aviario = kAviario,
                           const QString& anyo = kAnyo)
{
    campos.insert(QStringLiteral("Criador"), criador);
    campos.insert(QStringLiteral("Aviario"), aviario);
    campos.insert(QStringLiteral("Anyo"), anyo);
    campos.insert(QStringLiteral("Pareja"), numero);
    if (!campos.contains(QStringLiteral("Jaula")))
        campos.insert(QStringLiteral("Jaula"), numero);
    return data.insert(Schema::parejasFile, QStringLiteral("parejas"), campos);
}

// One field of the stored pair with this number in the season.
inline QVariant guardado(TestData& data, int numero, const QString& campo)
{
    return data.scalar(Schema::parejasFile,
                       QStringLiteral("SELECT \"%1\" FROM parejas WHERE Pareja = ? AND Criador = ? AND Aviario = ? "
                                      "AND Anyo = ?")
                           .arg(campo),
                       {numero, kCriador, kAviario, kAnyo});
}

inline int parejasGuardadas(TestData& data)
{
    return data.scalar(Schema::parejasFile, QStringLiteral("SELECT count(*) FROM parejas")).toInt();
}

// The register loaded on a session; nullptr when its load was cancelled or failed.
inline std::unique_ptr<frmParejas> abrirParejas(const QString& criador = kCriador,
                                                const QString& aviario = kAviario, const QString& anyo = kAnyo)
{
    auto w = std::make_unique<frmParejas>();
    w->opencriador = criador;
    w->openAviario = aviario;
    w->openanyo = anyo;
    if (!w->cargar())
        return nullptr;
    return w;
}

// The pairs registers open as top-level windows (the session start opens one).
inline QList<frmParejas*> registros()
{
    QList<frmParejas*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmParejas*>(w))
            found << r;
    return found;
}

inline QLineEdit* caja(const QWidget& w, const QString& name) { return child<QLineEdit>(&w, name); }
inline QLineEdit* caja(const QWidget& w, const char* name, int i)
{
    return child<QLineEdit>(&w, QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
}
inline QListWidget* lista(const QWidget& w, const QString& name) { return child<QListWidget>(&w, name); }
inline QLabel* etiqueta(const QWidget& w, const QString& name) { return child<QLabel>(&w, name); }
inline RecordSource* dbfParejas(const frmParejas& w) { return child<RecordSource>(&w, "dbfParejas"); }
inline QTabWidget* SSTab1(const frmParejas& w) { return child<QTabWidget>(&w, "SSTab1"); }
inline QString navegador(const frmParejas& w) { return child<RecordNavigator>(&w, "navParejas")->caption(); }

inline QStringList filas(const QListWidget* l)
{
    QStringList rows;
    for (int i = 0; i < l->count(); ++i)
        rows << l->item(i)->text();
    return rows;
}

} // namespace torvel::test

#include "frmParejaNueva.h"
#include "support/Gui.h"

#include <QPushButton>
#include <QTest>

namespace torvel::test {

// Answers the placement dialog when it comes: notes what it proposed, types
// the cage and pair given (null: leaves the proposal) and presses Aceptar,
// or closes it with its close box.
struct Propuesta {
    QString jaula;
    QString pareja;
};
inline std::unique_ptr<ModalDriver> responderUbicacion(Propuesta* propuesta, const QString& jaula = QString(),
                                                       const QString& pareja = QString(), bool aceptar = true)
{
    return whenModal<frmParejaNueva>([=](frmParejaNueva* d) {
        auto* txtjaula = child<QLineEdit>(d, "txtjaula");
        auto* txtpareja = child<QLineEdit>(d, "txtpareja");
        if (propuesta)
            *propuesta = {txtjaula->text(), txtpareja->text()};
        if (!jaula.isNull())
            txtjaula->setText(jaula);
        if (!pareja.isNull())
            txtpareja->setText(pareja);
        if (aceptar)
            QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
        else
            d->close();
    });
}

} // namespace torvel::test
