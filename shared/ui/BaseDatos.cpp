/*
 * Carries out the record commands on a RecordSource: moves that stop at either end, the new and
 * save steps, confirmed deletion, the yes/no search loop, and a command wrapper that turns a
 * DataError into a message.
 */
#include "ui/BaseDatos.h"

#include "store/DataError.h"
#include "ui/BusyPointer.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"
#include "ui/Steps.h"

#include <QGuiApplication>
#include <QWidget>
#include <optional>

namespace torvel::BaseDatos {

void PrimerRegistro(RecordSource& source)
{
    source.moveFirst();
}

void RegistroSiguiente(RecordSource& source)
{
    source.moveNext();
    // Moving past the last record leaves the recordset at eof, so the move steps back onto the
    // last one.
    if (source.recordset().eof())
        source.moveLast();
}

void RegistroAnterior(RecordSource& source)
{
    source.movePrevious();
    // Likewise, bof before the first record moves back onto it.
    if (source.recordset().bof())
        source.moveFirst();
}

void UltimoRegistro(RecordSource& source)
{
    source.moveLast();
}

void NuevoRegistro(RecordSource& source)
{
    source.addNew();
    source.setCaption(QStringLiteral("Nuevo"));
}

void GuardarNuevo(RecordSource& source)
{
    source.updateRecord();
    // The re-read comes before moveLast, so the move walks the recordset as it stands after the
    // save.
    source.refresh();
    source.moveLast();
}

void EliminarRegistro(QWidget* parent, RecordSource& source, const QString& question)
{
    const Prompts::Answer answer =
        Prompts::message(parent, question.isEmpty() ? QStringLiteral("Desea eliminar este registro") : question,
                         QStringLiteral("Registro, ELIMINAR"), Prompts::Icon::Question, Prompts::Buttons::OkCancel);
    if (answer != Prompts::Answer::Ok)
        return;
    // An empty source refuses the deletion and the last move; both pass unseen.
    runIgnoringErrors({
        [&] { source.deleteCurrent(); },
        [&] { source.refresh(); },
        [&] { source.moveLast(); },
    });
}

void searchLoop(QWidget* form, RecordSource& source, const QString& criterion, const QString& question,
                const QString& title, const std::function<void()>& onFound, SearchEnd end)
{
    // Empty when the store refused the criterion (the user has been told).
    auto find = [&](bool first) -> std::optional<bool> {
        try {
            // A DataError from the store becomes one message and an empty result, which ends the
            // loop.
            return first ? source.findFirst(criterion) : source.findNext(criterion);
        } catch (const DataError& e) {
            Prompts::message(form, QStringLiteral("No se puede buscar con esos datos: ") + e.description(), title);
            return std::nullopt;
        }
    };

    std::optional<bool> found = find(true);
    bool stopped = false; // the user answered No
    while (found.value_or(false)) {
        if (onFound)
            onFound();
        if (Prompts::message(form, question, title, Prompts::Icon::None, Prompts::Buttons::YesNo)
            != Prompts::Answer::Yes) {
            stopped = true;
            break;
        }
        found = find(false);
    }
    // The end message is skipped after a failed find. After a No it is skipped only under
    // WhenNoMoreFound; a No under Always still shows it.
    if (found.has_value() && !(stopped && end == SearchEnd::WhenNoMoreFound))
        Prompts::message(form, QStringLiteral("No se encontraron mas datos. Fin de la busqueda"), title);
}

void runCommand(QWidget* form, const std::function<void()>& command)
{
    try {
        command();
    } catch (const DataError& e) {
        Prompts::message(form, e.description(), messageTitle());
    }
    BusyPointer::normal(); // a change that failed raised no Reposition
}

QString messageTitle()
{
    // Qt falls back to the application name, set by prepareApplication, when no display name has
    // been set.
    return QGuiApplication::applicationDisplayName();
}

} // namespace torvel::BaseDatos
