#include "ui/KeeperWindow.h"

#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Quoting.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "ui/BaseDatos.h"
#include "ui/FindDialog.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace torvel {

namespace {

const QString kPregunta = QStringLiteral("Desea eliminar este registro");

QString cuantos(int n, const QString& singular, const QString& plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

} // namespace

KeeperWindow::KeeperWindow(const QString& objectName, QWidget* parent) : TableWindow(objectName, parent)
{
}

void KeeperWindow::build(const Setup& setup, const Keeper& keeper)
{
    keeper_ = keeper;
    const QList<SiblingEntry> programas{
        {Sibling::Aviarios, QStringLiteral("mnuAviarios"), QStringLiteral("&Aviarios")},
        {Sibling::Criadores, QStringLiteral("mnuCriadores"), QStringLiteral("&Criadores")},
        {Sibling::Pajaros, QStringLiteral("mnuPajaros"), QStringLiteral("Pá&jaros")},
        {Sibling::Parejas, QStringLiteral("mnuParejas"), QStringLiteral("P&arejas, nueva sesión")},
        {Sibling::Variedades, QStringLiteral("mnuVariedades"), QStringLiteral("&Variedades")},
    };
    Setup completo = setup;
    completo.newRecordInEmptyTable = keeper.emptyTableMessage;
    completo.siblings.clear();
    for (const SiblingEntry& e : programas)
        if (e.program != keeper.program)
            completo.siblings << e;
    TableWindow::build(completo);
    // Before every save: a key the user typed is stored without its outer
    // blanks, which the box then shows.
    connect(Data1, &RecordSource::validate, this, [this] { recortarClave(); });
    Data1->setSaveCheck([keeper](const RecordSource& fuente, RecordSource::PendingEdit& edit) {
        comprobarClave(keeper, fuente, edit);
    });
}

void KeeperWindow::recortarClave()
{
    QLineEdit* caja = box(1);
    if (!caja || caja->text() == Data1->text(keeper_.keyField))
        return;
    const QString recortada = caja->text().trimmed();
    if (recortada != caja->text())
        caja->setText(recortada);
}

// A new record, or a stored one whose key changed, must bring a key that no
// other record has. Keys are compared without their outer blanks (a file
// written by an older program may hold some) and, as the store compares
// texts, without letter case; the key is written without them.
void KeeperWindow::comprobarClave(const Keeper& keeper, const RecordSource& fuente, RecordSource::PendingEdit& edit)
{
    if (!edit.isNew && !edit.changed.contains(keeper.keyField))
        return;
    const QString clave = edit.changed.value(keeper.keyField).trimmed();
    if (clave.isEmpty())
        throw DataError(DataError::Other, keeper.emptyKeyMessage);
    const auto igual = [buscada = clave.toCaseFolded()](const QString& otra) {
        return otra.trimmed().toCaseFolded() == buscada;
    };
    const QStringList claves = fuente.columnValues(keeper.keyField);
    qsizetype otras = std::count_if(claves.cbegin(), claves.cend(), igual);
    // The stored record being edited is among them with its former key.
    if (!edit.isNew && igual(fuente.text(keeper.keyField)))
        --otras;
    if (otras > 0)
        throw DataError(DataError::Other, keeper.duplicateMessage.arg(clave));
    edit.changed.insert(keeper.keyField, clave);
}

// Finds the next record whose key begins with the text, going round to the
// first one after the last; the text stays for the next search.
void KeeperWindow::buscar()
{
    FindDialog dialogo(keeper_.searchCaption, keeper_.searchLabel, ultimaBusqueda_, this);
    const std::optional<QString> texto = dialogo.preguntar();
    if (!texto || texto->isEmpty())
        return;
    ultimaBusqueda_ = *texto;
    const QString criterio = keeper_.keyField + QStringLiteral(" Like ") + quoted(*texto + QLatin1Char('*'));
    if (Data1->findNext(criterio) || Data1->findFirst(criterio))
        return;
    Prompts::message(this, keeper_.notFoundMessage.arg(*texto), BaseDatos::messageTitle());
}

// The birds and pairs that name the record, from parejas.mdb beside the
// keeper's own file. When they cannot be counted the user is told so and
// still decides.
QString KeeperWindow::preguntaEliminar()
{
    const QString clave = Data1->text(keeper_.keyField);
    if (clave.isEmpty() || keeper_.references.isEmpty())
        return QString();
    QStringList partes;
    try {
        if (!Data1->location())
            return QString();
        const auto parejas = Data1->location()->open(Schema::parejasFile, true);
        for (const Reference& r : std::as_const(keeper_.references)) {
            const RecordSet registros(parejas, r.statement.arg(quoted(clave)));
            if (registros.recordCount() > 0)
                partes << cuantos(registros.recordCount(), r.singular, r.plural);
        }
    } catch (const DataError& e) {
        return QStringLiteral("No se ha podido comprobar si otros registros lo nombran: ") + e.description()
            + QLatin1Char('\n') + kPregunta;
    }
    if (partes.isEmpty())
        return QString();
    return keeper_.subject.arg(clave) + QStringLiteral(" figura todavía en ")
        + partes.join(QStringLiteral(" y ")) + QStringLiteral(", que no se modifican.\n¿") + kPregunta
        + QStringLiteral(" de todas formas?");
}

} // namespace torvel
