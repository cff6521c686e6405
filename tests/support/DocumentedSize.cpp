/*
 * Checks that a shown window has its documented width, stays within the screen, and that its
 * visible labels and inbreeding-band lines fit inside it.
 */
#include "support/DocumentedSize.h"

#include "ui/General.h"
#include "ui/InbreedingBand.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace torvel::test {

QString longText(QChar c, int length)
{
    return QString(length, c);
}

void checkDocumentedWidth(QWidget* window, int documentedTwips, int neededWhenEmpty)
{
    QVERIFY(window->isVisible());
    QCoreApplication::processEvents();
    // The documented width wins unless the fonts need more when the window is empty.
    const int expected = qMax(General::twips(documentedTwips), neededWhenEmpty);
    QCOMPARE(window->width(), expected);
    QVERIFY(window->width() <= window->screen()->availableGeometry().width());
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window))
            continue;
        // Mapped into window coordinates, so labels nested in inner widgets are measured against
        // the window's own width.
        const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
        QVERIFY2(inWindow.right() < window->width(), qPrintable(label->objectName()));
    }
    for (const InbreedingBand* band : window->findChildren<InbreedingBand*>()) {
        if (!band->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(band->font());
        for (const QString& line : band->shownText().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= band->contentsRect().width(), qPrintable(line));
    }
}

} // namespace torvel::test
