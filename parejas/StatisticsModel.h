#pragma once

#include "domain/TablaEstadistica.h"

#include <QAbstractTableModel>

namespace torvel {

// A table of the statistics for a view and for a chart at once: the rows of
// the table, or its total alone. Shown texts come from the table
// (TablaEstadistica::texto); valueRole holds what a chart draws (a number,
// a rate as a fraction, nothing for no rate) and sortRole what the view
// sorts by (no rate before every rate).
class StatisticsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Part { Rows, Total };
    enum Role { valueRole = Qt::UserRole, sortRole };

    explicit StatisticsModel(Part part, QObject* parent = nullptr);

    void setTable(const TablaEstadistica& table);
    const TablaEstadistica& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TablaEstadistica::Fila* row(int r) const;

    Part part_;
    TablaEstadistica table_;
};

} // namespace torvel
