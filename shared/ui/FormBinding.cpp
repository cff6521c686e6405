#include "ui/FormBinding.h"

#include "Settings.h"
#include "store/DataCopies.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "ui/BaseDatos.h"
#include "ui/General.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace torvel {

FormBinding::FormBinding(QWidget* form, MessageStyle style, bool recoverEmptyTable)
    : form_(form), style_(style), recoverEmptyTable_(recoverEmptyTable)
{
}

void FormBinding::step(RecordSource* source, const QString& fileName, const QString& recordSource)
{
    steps_.push_back(Step{source, fileName, recordSource, {}, {}});
}

void FormBinding::before(std::function<void()> operation)
{
    if (steps_.empty())
        finally_.push_back(std::move(operation));
    else
        steps_.back().before.push_back(std::move(operation));
}

void FormBinding::then(std::function<void()> operation)
{
    if (steps_.empty())
        finally_.push_back(std::move(operation));
    else
        steps_.back().then.push_back(std::move(operation));
}

void FormBinding::finally(std::function<void()> operation)
{
    finally_.push_back(std::move(operation));
}

// The load as one list: each step sets its source (reading the data
// directory when it runs, so a relocation counts for the steps after it),
// runs its own operations around the re-read; then the closing ones.
std::vector<FormBinding::Operation> FormBinding::operations()
{
    std::vector<Operation> list;
    for (int i = 0; i < int(steps_.size()); ++i) {
        Step* s = &steps_[i];
        list.push_back({i, [this, s] {
                            s->source->setLocation(location_, s->fileName);
                            s->source->setRecordSource(s->recordSource);
                        }});
        for (const auto& op : s->before)
            list.push_back({i, op});
        list.push_back({i, [s] { s->source->refresh(); }});
        for (const auto& op : s->then)
            list.push_back({i, op});
    }
    for (const auto& op : finally_)
        list.push_back({-1, op});
    return list;
}

FormBinding::Outcome FormBinding::load(Failure failure)
{
    General::CentrarFormulario(form_);
    const Outcome outcome = run();
    if (outcome == Outcome::Cancelled || (outcome == Outcome::Failed && failure == Failure::EndsForm))
        form_->hide();
    return outcome;
}

FormBinding::Outcome FormBinding::run()
{
    location_ = Settings::dataLocation();
    if (!finishInterrupted())
        return Outcome::Failed;
    const std::vector<Operation> list = operations();
    std::size_t next = 0;
    while (next < list.size()) {
        const Operation& op = list[next];
        try {
            op.run();
            ++next;
            continue;
        } catch (const DataError& e) {
            Step* failing = op.step >= 0 ? &steps_[op.step] : nullptr;
            // Only a directory of files is looked for elsewhere.
            if (failing && (e.isFileNotFound() || e.isPathNotValid()) && !location_->directory().isEmpty()) {
                if (!newDirectoryOffered_ && isFirstStart()) {
                    newDirectoryOffered_ = true;
                    if (offerNewDataDirectory())
                        continue; // the same operation, now on the new files
                }
                if (!relocate(*failing))
                    return Outcome::Cancelled;
                continue; // the same operation again
            }
            if (failing && e.isNoCurrentRecord() && recoverEmptyTable_) {
                try {
                    recoverEmpty(*failing);
                } catch (const DataError& again) {
                    Prompts::message(form_, unexpectedMessage(again), title());
                    return Outcome::Failed;
                }
                ++next;
                continue;
            }
            Prompts::message(form_, unexpectedMessage(e), title());
            if (failing && e.isDamage() && offerCopy(*failing))
                continue; // the same operation, now on the copy
            return Outcome::Failed;
        }
    }
    return Outcome::Bound;
}

// What a restore or a copy of the day stopped half-way left in the data
// directory is set right before anything opens the data, and what was
// done is told. A restore that cannot be finished now (another program
// holds the files) is told, and the load ends.
bool FormBinding::finishInterrupted()
{
    const QString dir = location_->directory();
    if (dir.isEmpty())
        return true;
    try {
        const QString done = DataCopies(dir).finishInterrupted();
        if (!done.isEmpty())
            Prompts::message(form_, done, title(), Prompts::Icon::Information);
    } catch (const DataError& e) {
        Prompts::message(form_, e.description(), title(), Prompts::Icon::Critical);
        return false;
    }
    return true;
}

// Asks where the file is. A file of the expected name (in any letter case)
// becomes the step's database and its folder the data directory of the
// suite; any other choice is not taken and the caller asks again. Like the
// system's open dialog, a choice leaves the process in the chosen folder.
bool FormBinding::relocate(Step& step)
{
    Prompts::FileRequest request;
    request.title = QStringLiteral("Imposible encontrar la ubicación del archivo ") + step.fileName;
    request.filter = QStringLiteral("(*.mdb)|*.mdb");
    request.initialDir = QDir::currentPath();
    request.proposedName = step.fileName;
    const QString chosen = Prompts::openFile(form_, request);
    if (chosen.isEmpty())
        return false;

    const QFileInfo info(chosen);
    QDir::setCurrent(info.absolutePath());
    if (info.fileName().toUpper() != step.fileName.toUpper())
        return true;
    step.source->setDatabaseName(chosen);
    // Cutting the name off keeps the separator: the folder ends with "/".
    const QString folder = chosen.left(chosen.size() - step.fileName.size());
    location_ = std::make_shared<DirectoryLocation>(folder);
    Settings::setDataDirectory(folder);
    return true;
}

// Nothing has ever been stored nor found: the user has not used the suite yet.
bool FormBinding::isFirstStart() const
{
    if (Settings::isDataDirectorySet())
        return false;
    const QDir dir(location_->directory());
    for (const QString& file : Schema::fileNames())
        if (QFileInfo::exists(dir.filePath(file)))
            return false;
    return true;
}

// The data directory becomes a new, empty one, stored for every program.
bool FormBinding::offerNewDataDirectory()
{
    const QString dir = QDir::toNativeSeparators(QDir::cleanPath(location_->directory()));
    const QString question =
        QStringLiteral("No se encuentran los archivos de datos de Torvel98 (%1).\n\n"
                       "¿Desea crear una carpeta de datos nueva, vacía, en\n%2?\n\n"
                       "Pulse «No» para buscar usted mismo dónde están los archivos.")
            .arg(Schema::fileNames().join(QStringLiteral(", ")), dir);
    if (Prompts::message(form_, question, title(), Prompts::Icon::Question, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return false;
    try {
        Schema::createDataDirectory(location_->directory());
    } catch (const DataError& e) {
        Prompts::message(form_, QStringLiteral("No se ha podido crear la carpeta de datos: ") + e.description(),
                         title());
        return false;
    }
    Settings::setDataDirectory(location_->directory());
    return true;
}

// The newest copy of the file that passes the integrity check, if there is
// one, put in place of the damaged file, which goes aside with the copies.
bool FormBinding::offerCopy(const Step& step)
{
    const QString dir = location_->directory();
    if (dir.isEmpty() || copyOffered_)
        return false;
    copyOffered_ = true;
    const DataCopies copies(dir);
    std::optional<QDate> day;
    try {
        day = copies.newestSound(step.fileName);
    } catch (const DataError&) {
        return false;
    }
    if (!day)
        return false;
    const QString question =
        QStringLiteral("Hay una copia sana de %1 del %2, hecha al cerrar un programa tras guardar.\n\n"
                       "¿Desea ponerla en lugar del archivo dañado? Se perderá lo guardado después de esa copia; el "
                       "archivo dañado se guardará aparte en la carpeta de las copias.")
            .arg(step.fileName, day->toString(QStringLiteral("dd/MM/yyyy")));
    if (Prompts::message(form_, question, title(), Prompts::Icon::Question, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return false;
    try {
        copies.restore(copies.folderOf(*day), {step.fileName});
        Prompts::message(form_,
                         QStringLiteral("Se ha puesto la copia del %1 en lugar de %2. El archivo dañado se ha "
                                        "guardado en %3.")
                             .arg(day->toString(QStringLiteral("dd/MM/yyyy")), step.fileName,
                                  QDir::toNativeSeparators(copies.folder())),
                         title());
    } catch (const DataError& e) {
        Prompts::message(form_, QStringLiteral("No se ha podido poner la copia: ") + e.description(), title());
        return false;
    }
    return true;
}

// The table is empty: one blank record is stored so the window has
// something to show.
void FormBinding::recoverEmpty(Step& step)
{
    BaseDatos::NuevoRegistro(*step.source);
    BaseDatos::GuardarNuevo(*step.source);
    Prompts::message(form_, QStringLiteral("Se ha añadido un registro nuevo a la base"), title());
}

QString FormBinding::title() const
{
    return BaseDatos::messageTitle();
}

QString FormBinding::unexpectedMessage(const DataError& error) const
{
    const QString head = QStringLiteral("Error inesperado: ");
    switch (style_) {
    case MessageStyle::Description:
        return head + error.description();
    case MessageStyle::NumberDescription:
        return head + QString::number(error.number()) + QLatin1Char(' ') + error.description();
    case MessageStyle::NumberDashDescription:
        return head + QString::number(error.number()) + QStringLiteral("-") + error.description();
    }
    return head + error.description();
}

} // namespace torvel
