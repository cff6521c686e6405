#pragma once

#include "ui/RegisterWindow.h"

#include <QList>
#include <QString>

namespace torvel {

class RecordSource;

// A register of one record source shown one record at a time, with the
// record commands of the suite's registers. "Nuevo" starts a new record
// and, while it is pending, the commands that would leave it (new, delete,
// search, the navigator) are off; "Actualizar" stores it, and otherwise
// reads the source again. The state follows the record set: a new record
// stored or dropped by a move or a find is no longer pending either. The
// birds register, AVIARIOS and the keepers are made of it.
//
// The window makes its command table with the rows below, and calls
// ponerCaptionNavegador() and ponerEstado() from its Reposition handler.
class RecordRegister : public RegisterWindow {
    Q_OBJECT
public:
    // What an empty source does to the commands: delete and search go off
    // and new stays on (NoRecord), or nothing changes (Browsing).
    enum class Empty { NoRecord, Browsing };

    // True while a new record started by "Nuevo" is the current record:
    // until it is stored ("Actualizar", a move that saves it) or dropped.
    bool isNewRecord = false;

protected:
    // The register's source is made with the object name given.
    RecordRegister(const QString& objectName, const QString& sourceName, Empty empty, QWidget* parent);

    RecordSource* registro() const { return registro_; }

    // The "&Acciones" submenu (mnuActions) under the record's menu: the
    // item that starts a new record (mnuAddData, Ctrl+K) with its caption,
    // "&Borrar registro", "&Refrescar datos" and "B&uscar datos".
    QList<Command> accionesMenu(const QString& recordMenu, const QString& addCaption);
    // The toolbar's "Nuevo", "Eliminar", "Actualizar" and "Search".
    QList<Command> botonesRegistro(const QString& toolTipNew, const QString& toolTipDelete,
                                   const QString& toolTipSearch);
    // The register's navigator in the command table.
    Command navegador();

    // The navigator's caption, "Registro: 3 de 12".
    void ponerCaptionNavegador();
    // The commands' state from the record set: a new record pending, a
    // record shown, or none.
    void ponerEstado();

    // "Search": nothing unless the window has a search.
    virtual void buscar() {}
    // The question asked before a record is deleted; empty for the usual one.
    virtual QString preguntaEliminar();

    void nuevo();

private:
    void eliminar();
    void actualizar();

    RecordSource* registro_;
    Empty empty_;
};

} // namespace torvel
