#include "StatisticsChart.h"

#include "StatisticsModel.h"

#include <QAbstractItemModel>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace torvel {

namespace {

int column(const QAbstractItemModel& model, const QString& title)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

QVariant value(const QAbstractItemModel& model, int row, int col)
{
    return model.data(model.index(row, col), StatisticsModel::valueRole);
}

QStringList categories(const QAbstractItemModel& model, const QString& title)
{
    const int c = column(model, title);
    QStringList found;
    for (int r = 0; r < model.rowCount(); ++r)
        found << model.data(model.index(r, c)).toString();
    return found;
}

QChart* bars(const QAbstractItemModel& model, const QString& categoryTitle, const QStringList& titles,
             const QString& chartTitle)
{
    auto* chart = new QChart;
    chart->setTitle(chartTitle);
    auto* series = new QBarSeries(chart);
    for (const QString& title : titles) {
        const int c = column(model, title);
        auto* set = new QBarSet(title, series);
        for (int r = 0; r < model.rowCount(); ++r)
            set->append(value(model, r, c).toDouble());
        series->append(set);
    }
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis(chart);
    x->append(categories(model, categoryTitle));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis(chart);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    y->applyNiceNumbers();
    y->setMin(std::min(0.0, y->min()));
    return chart;
}

QChart* lines(const QAbstractItemModel& model, const QString& categoryTitle, const QStringList& titles,
              const QString& chartTitle)
{
    auto* chart = new QChart;
    chart->setTitle(chartTitle);
    auto* x = new QBarCategoryAxis(chart);
    x->append(categories(model, categoryTitle));
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis(chart);
    y->setLabelFormat(QStringLiteral("%.0f %%"));
    chart->addAxis(y, Qt::AlignLeft);
    double low = 0;
    double high = 100;
    for (const QString& title : titles) {
        const int c = column(model, title);
        auto* series = new QLineSeries(chart);
        series->setName(title);
        series->setPointsVisible(true);
        // A season without the rate has no point: the line goes on to the next.
        for (int r = 0; r < model.rowCount(); ++r) {
            const QVariant v = value(model, r, c);
            if (v.typeId() != QMetaType::Double)
                continue;
            const double percent = v.toDouble() * 100;
            series->append(r, percent);
            low = std::min(low, percent);
            high = std::max(high, percent);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    y->setRange(low, high);
    return chart;
}

} // namespace

StatisticsChart::StatisticsChart(Kind kind, QAbstractItemModel* model, QWidget* parent)
    : QChartView(parent), kind_(kind), model_(model)
{
    setRenderHint(QPainter::Antialiasing);
    connect(model_, &QAbstractItemModel::modelReset, this, &StatisticsChart::draw);
    draw();
}

StatisticsChart::~StatisticsChart() = default;

void StatisticsChart::draw()
{
    QChart* chart = nullptr;
    switch (kind_) {
    case SeasonCounts:
        chart = bars(*model_, QStringLiteral("Temporada"),
                     {QStringLiteral("Huevos"), QStringLiteral("Nacidos"), QStringLiteral("Anillados")},
                     QStringLiteral("Huevos, nacidos y anillados por temporada"));
        break;
    case SeasonRates:
        chart = lines(*model_, QStringLiteral("Temporada"),
                      {QStringLiteral("Fertilidad"), QStringLiteral("Eclosión"), QStringLiteral("Supervivencia")},
                      QStringLiteral("Fertilidad, eclosión y supervivencia por temporada"));
        break;
    case MonthLayings:
        chart = bars(*model_, QStringLiteral("Mes"), {QStringLiteral("Puestas")},
                     QStringLiteral("Puestas por mes de la temporada"));
        break;
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

} // namespace torvel
