#include "ui/Prompts.h"

#include "ui/BusyPointer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStringList>

namespace torvel {

namespace {

Prompts::Handler* g_handler = nullptr;

QMessageBox::Icon boxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Prompts::Answer realMessage(QWidget* parent, const Prompts::Message& m)
{
    QMessageBox box(boxIcon(m.icon), m.title, m.text, QMessageBox::NoButton, parent);
    // Spanish captions, the positive answer first whatever the desktop's
    // usual order: both buttons share one role, so they keep the order
    // they are added in.
    const bool yesNo = m.buttons == Prompts::Buttons::YesNo;
    QPushButton* positive = box.addButton(yesNo ? QStringLiteral("Sí") : QStringLiteral("Aceptar"),
                                          QMessageBox::AcceptRole);
    QPushButton* negative = nullptr;
    if (m.buttons != Prompts::Buttons::Ok)
        negative = box.addButton(yesNo ? QStringLiteral("No") : QStringLiteral("Cancelar"),
                                 QMessageBox::AcceptRole);
    box.setDefaultButton(positive);
    box.setEscapeButton(negative ? negative : positive);
    box.exec();

    if (box.clickedButton() == positive || m.buttons == Prompts::Buttons::Ok)
        return yesNo ? Prompts::Answer::Yes : Prompts::Answer::Ok;
    // The negative button, Esc or the title bar's close.
    return yesNo ? Prompts::Answer::No : Prompts::Answer::Cancel;
}

} // namespace

// "Bases de datos (*.mdb)|*.mdb|Todos|*.*" -> "Bases de datos (*.mdb);;Todos (*.*)".
// A description that already shows its patterns in brackets is kept as it is.
QString Prompts::qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1).trimmed() : QString();
        QString pattern = patterns;
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (pattern.isEmpty() || description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            filters << (description.isEmpty() ? pattern : description);
        else
            filters << (description.isEmpty() ? QStringLiteral("(%1)").arg(pattern)
                                              : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Qt's file dialog keeps its history in a settings file of its own in the
// user's folder; the suite writes nothing there but its data files and its
// one setting, so that history goes to a scratch folder for the dialog's life.
class ScratchUserSettings {
public:
    ScratchUserSettings()
    {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, scratch_.path());
    }
    ~ScratchUserSettings()
    {
        const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, usual);
    }

private:
    QTemporaryDir scratch_;
};

// The extension of a filter's first pattern: "pdf" of "(*.pdf)|*.pdf".
QString firstSuffix(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QString patterns = parts.size() > 1 ? parts.at(1) : QString();
    const QString first = patterns.split(QLatin1Char(';')).value(0).trimmed();
    const QString suffix = first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

// The real file dialog. Without a given folder, a later dialog of the same
// kind in this run starts where the last choice was made, and the first in
// startDir.
QString realFileDialog(QWidget* parent, const Prompts::FileRequest& r, QFileDialog::AcceptMode mode,
                       QString& lastDirectory, const QString& startDir)
{
    const ScratchUserSettings scratch;
    QFileDialog dialog(parent, r.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.filter.isEmpty()) {
        dialog.setNameFilter(Prompts::qtFileFilter(r.filter));
        if (mode == QFileDialog::AcceptSave)
            dialog.setDefaultSuffix(firstSuffix(r.filter));
    }
    dialog.setDirectory(!r.initialDir.isEmpty() ? r.initialDir : !lastDirectory.isEmpty() ? lastDirectory : startDir);
    if (!r.proposedName.isEmpty())
        dialog.selectFile(r.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    lastDirectory = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString realOpenFile(QWidget* parent, const Prompts::FileRequest& r)
{
    static QString lastDirectory;
    return realFileDialog(parent, r, QFileDialog::AcceptOpen, lastDirectory, QDir::currentPath());
}

// Documents go to the documents folder first.
QString realSaveFile(QWidget* parent, const Prompts::FileRequest& r)
{
    static QString lastDirectory;
    return realFileDialog(parent, r, QFileDialog::AcceptSave, lastDirectory,
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace

Prompts::Answer Prompts::message(QWidget* parent, const QString& text, const QString& title,
                                 Icon icon, Buttons buttons)
{
    const Message m{text, title, icon, buttons};
    BusyPointer::normal(); // no question is asked under an hourglass
    return g_handler ? g_handler->message(parent, m) : realMessage(parent, m);
}

QString Prompts::openFile(QWidget* parent, const FileRequest& request)
{
    BusyPointer::normal();
    return g_handler ? g_handler->openFile(parent, request) : realOpenFile(parent, request);
}

QString Prompts::saveFile(QWidget* parent, const FileRequest& request)
{
    BusyPointer::normal();
    return g_handler ? g_handler->saveFile(parent, request) : realSaveFile(parent, request);
}

void Prompts::install(Handler* handler)
{
    g_handler = handler;
}

Prompts::Handler* Prompts::installed()
{
    return g_handler;
}

} // namespace torvel
