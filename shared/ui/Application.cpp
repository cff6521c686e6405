#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace torvel {

void prepareApplication(QApplication& app, const QString& title, const QString& version, const QIcon& icon)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(version);
    QApplication::setWindowIcon(icon);
    auto* spanish = new QTranslator(&app);
    if (spanish->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(spanish);
    else
        delete spanish;
}

} // namespace torvel
