#pragma once

#include "ui/RecordSource.h"
#include "ui/TableWindow.h"

namespace torvel {

// The keeper of a table that the other programs only read (the breeders,
// the varieties): a one-table register whose first box holds the key the
// other tables name it by. The key is stored without outer blanks, and it
// is never left empty nor given twice (blanks around it and letter case
// aside, as the store compares texts); "Search" finds the records whose key
// begins with what is typed; deleting a record that birds or pairs still
// name says how many do before it asks. An empty table starts a new record
// at load, with a message: a record with an empty key cannot be stored.
class KeeperWindow : public TableWindow {
    Q_OBJECT
public:
    // Records of parejas.mdb that name a key: a statement with %1 where the
    // key goes (quoted), and what one and several of them are called.
    struct Reference {
        QString statement;
        QString singular;
        QString plural;
    };

    struct Keeper {
        Sibling program;           // the "&Gestión" menu starts every other one
        QString keyField;
        QString emptyKeyMessage;   // refusal of an empty key
        QString duplicateMessage;  // refusal of a key already given; %1 the key
        QString subject;           // what the delete question calls the record; %1 the key
        QString searchCaption;
        QString searchLabel;
        QString notFoundMessage;   // %1 the text looked for
        QString emptyTableMessage; // an empty table starts a new record and says this
        QList<Reference> references;
    };

    explicit KeeperWindow(const QString& objectName, QWidget* parent = nullptr);

protected:
    void build(const Setup& setup, const Keeper& keeper);

    void buscar() override;
    QString preguntaEliminar() override;

private:
    void recortarClave();
    // The save check of Data1: it holds what it reads, as it may run while
    // the window is being destroyed.
    static void comprobarClave(const Keeper& keeper, const RecordSource& fuente, RecordSource::PendingEdit& edit);

    Keeper keeper_;
    QString ultimaBusqueda_;
};

} // namespace torvel
