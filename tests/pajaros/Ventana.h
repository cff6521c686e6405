#pragma once

// Helpers shared by the PAJAROS tests: the register window on a test data
// directory, and moving it to a bird.

#include "frmPajaros.h"
#include "ui/RecordSource.h"

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace torvel::test {

// The register loaded on the data directory of the running TestData.
inline std::unique_ptr<frmPajaros> abrirRegistro()
{
    auto w = std::make_unique<frmPajaros>();
    if (!w->cargar())
        return nullptr;
    return w;
}

inline bool irAlPajaro(frmPajaros& w, qint64 id)
{
    return w.dbfPajaros->findFirst(QStringLiteral("Id_pajaro=") + QString::number(id));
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
