#pragma once

#include "ui/RecordRegister.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace torvel {

class RecordNavigator;
class RecordSource;

// A register of one table shown one record at a time: a title line with the
// first box's text, the entry boxes with their labels (on tabs when there
// are several pages), the navigator along the bottom, and the record
// commands of the suite's registers in menus and toolbar (RecordRegister;
// with no record to show delete and search are off). AVIARIOS and the
// keepers of breeders and varieties are made of it.
class TableWindow : public RecordRegister {
    Q_OBJECT
public:
    // An entry box: txtFields_<n>, labelled lblLabels_<n>, n counted from 1.
    struct Box {
        QString label;
        QString field;
        int page = 0;
    };

    struct Setup {
        QString captionPrefix;     // the window's caption before the first box's text
        QString file;              // the data file of Data1 and its record source
        QString recordSource;
        QStringList pages;         // tab captions; with one page there are no tabs
        QList<Box> boxes;
        bool addBlankToEmptyTable = false; // an empty table gets one blank record at load
        // An empty table at load starts a new record, not yet stored, and
        // tells the user so with this message (none: it is shown empty).
        QString newRecordInEmptyTable;
        QString errorPrefix;       // before the description of an error of the arrows
        QString recordMenu;        // object name and caption of the record's menu
        QString recordMenuCaption;
        QString addCaption;        // the item that starts a new record
        QString toolTipNew, toolTipDelete, toolTipSearch;
        QList<Command> extraMenuRows; // in the record's menu, after "&Ir al"
        QList<Command> extraButtons;  // on the toolbar, after "Search"
        QList<SiblingEntry> siblings;
        int widthTwips = 6030;
        int heightTwips = 5010;
    };

    explicit TableWindow(const QString& objectName, QWidget* parent = nullptr);
    ~TableWindow() override;

    // The load: centres the window, binds Data1 and shows its last record.
    // False when the user cancelled the search for a missing file (the
    // program ends); after any other failure the window stays open with
    // what could be bound.
    bool cargar();

protected:
    // Builds the window; the subclass calls it at the end of its constructor.
    void build(const Setup& setup);

    QLineEdit* box(int n) const { return txtFields.value(n - 1); }
    QLabel* label(int n) const { return lblLabels.value(n - 1); }
    QTabWidget* tabs() const { return SSTab1; }

    RecordSource* Data1;

private:
    QList<Command> comandos(const Setup& setup);
    QWidget* crearPagina(const Setup& setup, int page);

    void Data1_Reposition();
    void ponerCaption();

    void empezarEnTablaVacia();

    Setup setup_;
    QLabel* Label1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    RecordNavigator* navData1 = nullptr;
    QList<QLineEdit*> txtFields;
    QList<QLabel*> lblLabels;
};

} // namespace torvel
