#pragma once

#include <QtCharts/QChartView>

class QAbstractItemModel;

namespace torvel {

// A chart of one table of the statistics, drawn from the same model as the
// table's view and drawn again whenever that model is reset, so both always
// show the same numbers. The columns are found by their titles.
class StatisticsChart : public QChartView {
    Q_OBJECT
public:
    enum Kind {
        SeasonCounts, // bars of Huevos, Nacidos and Anillados per Temporada
        SeasonRates,  // lines of Fertilidad, Eclosión and Supervivencia (in %) per Temporada
        MonthLayings  // bars of Puestas per Mes
    };

    StatisticsChart(Kind kind, QAbstractItemModel* model, QWidget* parent = nullptr);
    ~StatisticsChart() override;

    // A new chart of the model, not owned by anything.
    static QChart* build(Kind kind, const QAbstractItemModel& model);
    // The same chart drawn with a painter into an area (a printed page),
    // at the size a screen would show it there, scaled to the area.
    static void paint(Kind kind, const QAbstractItemModel& model, QPainter& painter, const QRectF& area);
    static QString title(Kind kind);

private:
    void draw();

    Kind kind_;
    QAbstractItemModel* model_;
};

} // namespace torvel
