/*
 * Draws the statistics charts from a model whose columns are found by header title. Season counts
 * and layings per month are bars, and season rates are lines in percent. Values are read through
 * StatisticsModel::valueRole and category labels through the display role. The view builds a new
 * chart each time the model resets and deletes the previous one. paint() builds its own chart into
 * a throwaway scene and renders it on any painter.
 */
#include "StatisticsChart.h"

#include "StatisticsModel.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace torvel {

namespace {

int column(const QAbstractItemModel& model, const QString& title)
{
    // Returns the first column whose header matches, or -1 when none does. An index with column -1
    // is invalid, so its bars read 0 and its labels read empty.
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

QVariant value(const QAbstractItemModel& model, int row, int col)
{
    // The raw value through valueRole, not the displayed text.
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
    // One label per row, in row order, which matches the order of the values in each bar set.
    x->append(categories(model, categoryTitle));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis(chart);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Whole numbers: small counts get a tick for each, so no label repeats.
    double high = 0;
    double low = 0;
    for (const QBarSet* set : series->barSets())
        for (int i = 0; i < set->count(); ++i) {
            high = std::max(high, set->at(i));
            low = std::min(low, set->at(i));
        }
    // With a top value of 3 the axis runs from floor(low) to 3 with 4 ticks (0, 1, 2, 3). An
    // all-zero chart still gets the range 0 to 1.
    if (high <= 10) {
        const int top = std::max(1, int(std::ceil(high)));
        y->setRange(std::floor(low), top);
        y->setTickCount(top + 1);
    } else {
        // Above 10, the axis picks rounded bounds of its own, and 0 is then kept in view.
        y->applyNiceNumbers();
        y->setMin(std::min(0.0, y->min()));
    }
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
    // The rates are stored as fractions and plotted times 100, labelled with a "%" sign.
    y->setLabelFormat(QStringLiteral("%.0f %%"));
    chart->addAxis(y, Qt::AlignLeft);
    // The axis starts at 0 to 100 and only widens for rates that fall outside it.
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
            // Only values of type double are plotted. Any other value, an empty variant included,
            // is skipped.
            if (v.typeId() != QMetaType::Double)
                continue;
            const double percent = v.toDouble() * 100;
            // x is the row index, which lines up with the row's label on the category axis.
            series->append(r, percent);
            low = std::min(low, percent);
            high = std::max(high, percent);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // Applied once, after every series, so the range covers the rates of all three lines.
    y->setRange(low, high);
    return chart;
}

} // namespace

StatisticsChart::StatisticsChart(Kind kind, QAbstractItemModel* model, QWidget* parent)
    : QChartView(parent), kind_(kind), model_(model)
{
    setRenderHint(QPainter::Antialiasing);
    // Connected before the first draw, so each later reset rebuilds the chart from the new rows.
    connect(model_, &QAbstractItemModel::modelReset, this, &StatisticsChart::draw);
    draw();
}

StatisticsChart::~StatisticsChart() = default;

QString StatisticsChart::title(Kind kind)
{
    switch (kind) {
    case SeasonCounts:
        return QStringLiteral("Huevos, nacidos y anillados por temporada");
    case SeasonRates:
        return QStringLiteral("Fertilidad, eclosión y supervivencia por temporada");
    case MonthLayings:
        return QStringLiteral("Puestas por mes de la temporada");
    }
    // Reached only for a value outside the three kinds, which gets an empty title.
    return QString();
}

QChart* StatisticsChart::build(Kind kind, const QAbstractItemModel& model)
{
    QChart* chart = nullptr;
    switch (kind) {
    case SeasonCounts:
        chart = bars(model, QStringLiteral("Temporada"),
                     {QStringLiteral("Huevos"), QStringLiteral("Nacidos"), QStringLiteral("Anillados")}, title(kind));
        break;
    case SeasonRates:
        chart = lines(model, QStringLiteral("Temporada"),
                      {QStringLiteral("Fertilidad"), QStringLiteral("Eclosión"), QStringLiteral("Supervivencia")},
                      title(kind));
        break;
    case MonthLayings:
        chart = bars(model, QStringLiteral("Mes"), {QStringLiteral("Puestas")}, title(kind));
        break;
    }
    // The chart is returned without an owner. draw() hands it to the view, and in paint() the
    // scene deletes it along with its items when the scene goes out of scope.
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void StatisticsChart::paint(Kind kind, const QAbstractItemModel& model, QPainter& painter, const QRectF& area)
{
    // Laid out at a screen's size, in points, so type and lines keep their
    // proportions whatever the device's resolution.
    const QSizeF size(900, 900 * area.height() / qMax(1.0, area.width()));
    QGraphicsScene scene;
    QChart* chart = build(kind, model);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    QCoreApplication::sendPostedEvents(); // the chart's own layout
    scene.render(&painter, area, scene.sceneRect(), Qt::KeepAspectRatio);
}

void StatisticsChart::draw()
{
    // The old chart is taken before setChart, which releases it rather than deleting it. Deleting
    // it here avoids keeping one chart per reset.
    QChart* old = chart();
    setChart(build(kind_, *model_));
    delete old;
}

} // namespace torvel
