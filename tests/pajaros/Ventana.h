#pragma once

// Helpers shared by the PAJAROS tests: the register window on a test data
// directory, its controls by name, and moving it to a bird.

#include "frmPajaros.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "support/Window.h"
#include "ui/BoundCombo.h"
#include "ui/OptionGroup.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/StatusText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace torvel::test {

// The register loaded on the data directory of the running TestData.
inline std::unique_ptr<frmPajaros> abrirRegistro()
{
    return openWindow<frmPajaros>();
}

// The register's controls, as a user finds them.
inline RecordSource* dbfPajaros(const frmPajaros& w) { return child<RecordSource>(&w, "dbfPajaros"); }
inline RecordSource* dbfSearchPajaro(const frmPajaros& w) { return child<RecordSource>(&w, "dbfSearchPajaro"); }
inline QLineEdit* txtCriador(const frmPajaros& w) { return child<QLineEdit>(&w, "txtCriador"); }
inline QLineEdit* txtAnilla(const frmPajaros& w) { return child<QLineEdit>(&w, "txtAnilla"); }
inline QLineEdit* txtAnyo(const frmPajaros& w) { return child<QLineEdit>(&w, "txtAnyo"); }
inline QLineEdit* txtID(const frmPajaros& w) { return child<QLineEdit>(&w, "txtID"); }
inline BoundCombo* DBCombo1(const frmPajaros& w) { return child<BoundCombo>(&w, "DBCombo1"); }
inline QPlainTextEdit* Text1(const frmPajaros& w) { return child<QPlainTextEdit>(&w, "Text1"); }
inline OptionGroup* grupoSexo(const frmPajaros& w) { return child<OptionGroup>(&w, "Option1"); }
inline QRadioButton* Option1(const frmPajaros& w, int i)
{
    return child<QRadioButton>(&w, QStringLiteral("Option1_%1").arg(i));
}
inline RecordNavigator* navPajaros(const frmPajaros& w) { return child<RecordNavigator>(&w, "navPajaros"); }
inline QPushButton* Command1(const frmPajaros& w) { return child<QPushButton>(&w, "Command1"); }
inline StatusText* StatusBar1(const QWidget& w) { return child<StatusText>(&w, "StatusBar1"); }
inline QTabWidget* SSTab1(const frmPajaros& w) { return child<QTabWidget>(&w, "SSTab1"); }
inline QTreeWidget* TreeView1(const frmPajaros& w) { return child<QTreeWidget>(&w, "TreeView1"); }
inline QLabel* lblVariedad(const frmPajaros& w) { return child<QLabel>(&w, "lblVariedad"); }
inline QPlainTextEdit* txtSearchObservaciones(const frmPajaros& w)
{
    return child<QPlainTextEdit>(&w, "txtSearch_6");
}
inline QPushButton* optGenealogia(const frmPajaros& w, int i)
{
    return child<QPushButton>(&w, QStringLiteral("optGenealogia_%1").arg(i));
}
inline frmSearch* searchForm(const frmPajaros& w) { return child<frmSearch>(&w, "frmSearch"); }

// The filter dialog's controls.
inline QCheckBox* chkFilter(const QWidget& d, int i) { return child<QCheckBox>(&d, QStringLiteral("chkFilter_%1").arg(i)); }
inline QLineEdit* Text1(const frmPajarosFiltro& d, int i) { return child<QLineEdit>(&d, QStringLiteral("Text1_%1").arg(i)); }
// "&Aceptar" (0) and "&Cancelar" (1) of the filter and of the search.
inline QPushButton* Command1(const QDialog& d, int i) { return child<QPushButton>(&d, QStringLiteral("Command1_%1").arg(i)); }
// The search dialog's fields.
inline QLineEdit* text1(const frmSearch& d, int i) { return child<QLineEdit>(&d, QStringLiteral("text1_%1").arg(i)); }

// The tree node with this key ("N0", "N-1"), or nullptr.
inline QTreeWidgetItem* nodo(const frmPajaros& w, const QString& key)
{
    for (QTreeWidgetItemIterator it(TreeView1(w)); *it; ++it)
        if (frmPajaros::claveNodo(*it) == key)
            return *it;
    return nullptr;
}

inline bool irAlPajaro(frmPajaros& w, qint64 id)
{
    return dbfPajaros(w)->findFirst(QStringLiteral("Id_pajaro=") + QString::number(id));
}

// The tree as "key<parent text", one entry per node in pre-order; the root
// as "key text".
inline QStringList formaDelArbol(const QTreeWidget* tree)
{
    QStringList shape;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        const QString key = frmPajaros::claveNodo(item);
        shape << (item->parent() ? key + QLatin1Char('<') + frmPajaros::claveNodo(item->parent()) : key)
                     + QLatin1Char(' ') + item->text(0);
    }
    return shape;
}

} // namespace torvel::test
