#pragma once

#include <QString>

class QWidget;

namespace torvel {

// The seam for every modal message box and for the file dialogs. By
// default the real Qt dialogs are shown; a test installs a handler that
// answers from a script and records each message.
class Prompts {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    struct FileRequest {
        QString title;
        QString filter;       // in the "(*.mdb)|*.mdb" form: description|patterns
        QString initialDir;
        QString proposedName;
    };

    class Handler {
    public:
        virtual ~Handler() = default;
        virtual Answer message(QWidget* parent, const Message& message) = 0;
        // The chosen file's full path, or an empty text on cancel.
        virtual QString openFile(QWidget* parent, const FileRequest& request) = 0;
        // The full path of the file to write, or an empty text on cancel.
        virtual QString saveFile(QWidget* parent, const FileRequest& request) = 0;
    };

    static Answer message(QWidget* parent, const QString& text, const QString& title,
                          Icon icon = Icon::None, Buttons buttons = Buttons::Ok);
    static QString openFile(QWidget* parent, const FileRequest& request);
    // The file dialog for a file to write: proposes proposedName, adds the
    // filter's extension to a name typed without one, and asks before an
    // existing file is replaced.
    static QString saveFile(QWidget* parent, const FileRequest& request);

    // Installs a handler (nullptr: the real dialogs again). Not owned.
    static void install(Handler* handler);
    static Handler* installed();

    // A filter in the "(*.mdb)|*.mdb" form (description|patterns, repeated)
    // in Qt's form: "(*.mdb)"; "Bases (*.mdb);;Todos (*.*)".
    static QString qtFileFilter(const QString& filter);
};

} // namespace torvel
