/*
 * Sets up each program's identity and Qt's Spanish texts before its window opens, and copies saved
 * data after the window closes.
 */
#include "ui/Application.h"

#include "store/DataCopies.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace torvel {

void prepareApplication(QApplication& app, const QString& title, const QString& version, const QIcon& icon)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(version);
    QApplication::setWindowIcon(icon);
    // Parented to app so it lives as long as the application; deleted at once when no Spanish
    // catalogue loads.
    auto* spanish = new QTranslator(&app);
    if (spanish->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(spanish);
    else
        delete spanish;
}

void copyDataAtClose(const QDate& today)
{
    for (const QString& failure : DataCopies::afterSaves(today))
        std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
}

} // namespace torvel
