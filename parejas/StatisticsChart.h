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

private:
    void draw();

    Kind kind_;
    QAbstractItemModel* model_;
};

} // namespace torvel
