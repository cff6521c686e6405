#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace torvel {

class RecordSource;

// Record commands of the menus and toolbars, on the record source given.
namespace BaseDatos {

void PrimerRegistro(RecordSource& source);
// Next and previous stay on the last or first record at either end.
void RegistroSiguiente(RecordSource& source);
void RegistroAnterior(RecordSource& source);
void UltimoRegistro(RecordSource& source);
// A blank record, caption "Nuevo".
void NuevoRegistro(RecordSource& source);
// Saves the record, re-reads the source and moves to its last record.
void GuardarNuevo(RecordSource& source);
// Asks "Desea eliminar este registro" (or the question given); on OK
// deletes, re-reads and moves to the last record, each step ignoring its
// errors.
void EliminarRegistro(QWidget* parent, RecordSource& source, const QString& question = QString());

// The search loop of a register: finds the first record of the source that
// meets the criterion, runs onFound, asks `question` (Yes/No) and, while the
// answer is Yes, goes on to the next match. Unless the store refuses the
// criterion ("No se puede buscar con esos datos: " and its description), it
// ends with "No se encontraron mas datos. Fin de la busqueda": always, or
// only when the matches ran out (a No just stops). Every message carries the
// given title.
enum class SearchEnd { Always, WhenNoMoreFound };
void searchLoop(QWidget* form, RecordSource& source, const QString& criterion, const QString& question,
                const QString& title, const std::function<void()>& onFound = {},
                SearchEnd end = SearchEnd::Always);

// Runs a command of a menu or toolbar; a DataError it throws is shown to the
// user with its description and the program's title, and ends nothing.
void runCommand(QWidget* form, const std::function<void()>& command);

// The title of a message that has none of its own: the program's title (the
// application's display name, "Pájaros" for PAJAROS), not the caption of the
// window, which often shows the current record.
QString messageTitle();

} // namespace BaseDatos
} // namespace torvel
