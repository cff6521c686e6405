/*
 * A register window over one record source, offering the Acciones menu, the record buttons and the
 * navigator as Commands whose availability follows a command state. ponerEstado() derives that
 * state from the source: Pending while a new record is being added, NoRecord for an empty source
 * when the window was built that way, and Browsing otherwise. nuevo(), eliminar() and actualizar()
 * act on the source through BaseDatos, and actualizar() either refreshes the source or stores the
 * pending new record.
 */
#include "ui/RecordRegister.h"

#include "store/DataError.h"
#include "ui/BaseDatos.h"
#include "ui/Icons.h"
#include "ui/RecordSource.h"

namespace torvel {

RecordRegister::RecordRegister(const QString& objectName, const QString& sourceName, Empty empty, QWidget* parent)
    : RegisterWindow(objectName, parent), registro_(addSource(sourceName)), empty_(empty)
{
}

QList<Command> RecordRegister::accionesMenu(const QString& recordMenu, const QString& addCaption)
{
    const QString acciones = QStringLiteral("mnuActions");
    // Refresh carries no state conditions, so it stays usable while a new record is pending, and
    // in that case actualizar() stores that record.
    return {
        Command::menu(acciones, QStringLiteral("&Acciones"), recordMenu),
        Command::item(QStringLiteral("mnuAddData"), addCaption, acciones, Qt::CTRL | Qt::Key_K, [this] { nuevo(); })
            .offWhilePending()
            .on({NoRecord}),
        Command::item(QStringLiteral("mnuDeleteRegister"), QStringLiteral("&Borrar registro"), acciones,
                      Qt::SHIFT | Qt::Key_Delete, [this] { eliminar(); })
            .offWhilePending()
            .off({NoRecord}),
        Command::item(QStringLiteral("mnuRefresh"), QStringLiteral("&Refrescar datos"), acciones, Qt::CTRL | Qt::Key_N,
                      [this] { actualizar(); }),
        Command::item(QStringLiteral("mnuSearch"), QStringLiteral("B&uscar datos"), acciones, Qt::CTRL | Qt::Key_B,
                      [this] { buscar(); })
            .offWhilePending()
            .off({NoRecord}),
    };
}

QList<Command> RecordRegister::botonesRegistro(const QString& toolTipNew, const QString& toolTipDelete,
                                               const QString& toolTipSearch)
{
    return {
        Command::button(QStringLiteral("Nuevo"), Icons::newRecord(), toolTipNew, [this] { nuevo(); })
            .offWhilePending()
            .on({NoRecord}),
        Command::button(QStringLiteral("Eliminar"), Icons::deleteRecord(), toolTipDelete, [this] { eliminar(); })
            .offWhilePending()
            .off({NoRecord}),
        Command::button(QStringLiteral("Actualizar"), Icons::refresh(), QStringLiteral("Actualiza los datos de la base"),
                        [this] { actualizar(); }),
        Command::button(QStringLiteral("Search"), Icons::search(), toolTipSearch, [this] { buscar(); })
            .offWhilePending()
            .off({NoRecord}),
    };
}

Command RecordRegister::navegador()
{
    return Command::navigator(registro_).offWhilePending().on({NoRecord});
}

void RecordRegister::ponerCaptionNavegador()
{
    registro_->showPosition(QStringLiteral("Registro: "));
}

void RecordRegister::ponerEstado()
{
    // actualizar() reads isNewRecord to choose between storing and refreshing.
    isNewRecord = registro_->isAddingNew();
    if (isNewRecord)
        setCommandState(Pending);
    else if (empty_ == Empty::NoRecord && registro_->recordCount() == 0)
        setCommandState(NoRecord);
    else
        setCommandState(Browsing);
}

QString RecordRegister::preguntaEliminar()
{
    return QString();
}

void RecordRegister::nuevo()
{
    BaseDatos::NuevoRegistro(*registro_);
    // The state is recomputed right away, so the commands follow the adding state that
    // NuevoRegistro leaves.
    ponerEstado();
}

void RecordRegister::eliminar()
{
    BaseDatos::EliminarRegistro(this, *registro_, preguntaEliminar());
}

void RecordRegister::actualizar()
{
    // Outside adding, Actualizar just reloads the source.
    if (!isNewRecord) {
        registro_->refresh();
        return;
    }
    try {
        BaseDatos::GuardarNuevo(*registro_);
    } catch (const DataError& e) {
        // A record stored outside the source's filter may leave it empty:
        // there is no last record to show, and nothing failed.
        if (!e.isNoCurrentRecord() || !registro_->isOpen() || registro_->recordCount() > 0)
            throw;
    }
    // Reached after a store or after the tolerated empty-filter case; the state is then recomputed
    // from the source.
    ponerEstado();
}

} // namespace torvel
