/*
 * Serves one TablaEstadistica to Qt views as a flat table. part_ is chosen once and decides
 * whether the model shows the table's rows or only its total row. setTable swaps the whole table
 * inside a model reset, so views and charts connected to the model refresh. row() turns a view row
 * into a Fila or null, and data() answers each role from that row's cell and its column's tipo.
 */
#include "StatisticsModel.h"

#include <QBrush>
#include <QColor>
#include <limits>

namespace torvel {

StatisticsModel::StatisticsModel(Part part, QObject* parent) : QAbstractTableModel(parent), part_(part) {}

void StatisticsModel::setTable(const TablaEstadistica& table)
{
    // The reset brackets the assignment, so no view reads table_ while it changes; modelReset is
    // what the charts and total views listen to.
    beginResetModel();
    table_ = table;
    endResetModel();
}

const TablaEstadistica::Fila* StatisticsModel::row(int r) const
{
    // For Total only row 0 exists, and only when table_.total holds a value: r = 1 gives null, and
    // a table without a total gives no row.
    if (part_ == Total)
        return r == 0 && table_.total ? &*table_.total : nullptr;
    return r >= 0 && r < table_.filas.size() ? &table_.filas.at(r) : nullptr;
}

int StatisticsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (part_ == Total)
        return table_.total ? 1 : 0;
    return int(table_.filas.size());
}

int StatisticsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(table_.columnas.size());
}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const
{
    const TablaEstadistica::Fila* fila = row(index.row());
    // A row or column out of range gives an empty QVariant for every role.
    if (!fila || index.column() < 0 || index.column() >= table_.columnas.size())
        return QVariant();
    const TablaEstadistica::Tipo tipo = table_.columnas.at(index.column()).tipo;
    // value() gives an invalid QVariant when the row has fewer cells than columns, so a short row
    // shows empty cells.
    const QVariant celda = fila->celdas.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return TablaEstadistica::texto(celda, tipo);
    case valueRole:
        return celda;
    case sortRole:
        if (tipo == TablaEstadistica::Tipo::Tasa || tipo == TablaEstadistica::Tipo::Entero) {
            // In a numeric column, a cell that holds a string is handed back unchanged as its sort
            // key.
            if (celda.typeId() == QMetaType::QString)
                return celda;
            // An empty cell sorts as minus infinity, before every number: the cells 0.5, none and
            // 0.2 sort ascending as none, 0.2, 0.5.
            return celda.isValid() ? celda.toDouble() : -std::numeric_limits<double>::infinity();
        }
        // Every other column sorts by case-folded text, so letter case does not change the order.
        return celda.toString().toCaseFolded();
    case Qt::TextAlignmentRole:
        if (tipo == TablaEstadistica::Tipo::Entero || tipo == TablaEstadistica::Tipo::Tasa)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (tipo == TablaEstadistica::Tipo::Calificacion)
            return int(Qt::AlignCenter);
        return QVariant();
    case Qt::BackgroundRole:
        // Only grade columns whose row has a fondo get a background, built from its red, green and
        // blue.
        if (tipo == TablaEstadistica::Tipo::Calificacion && fila->fondo)
            return QBrush(QColor(fila->fondo->red, fila->fondo->green, fila->fondo->blue));
        return QVariant();
    case Qt::ForegroundRole:
        // Black on the grade's bright colours, whatever the theme.
        if (tipo == TablaEstadistica::Tipo::Calificacion && fila->fondo)
            return QBrush(Qt::black);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Every other role, the vertical header and any section out of range are left to the base
    // class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= table_.columnas.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return table_.columnas.at(section).titulo;
}

} // namespace torvel
