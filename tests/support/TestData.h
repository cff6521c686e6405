#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace torvel::test {

// A data directory for one test: a temporary folder with the three files
// made by the same code as "torvel-datos crear", and a settings folder of
// its own (XDG_CONFIG_HOME) whose DirData points at that data directory.
// Rows are written and read straight through SQLite, not through the
// suite's record sets, so a test checks what is really stored.
class TestData {
public:
    explicit TestData(bool createFiles = true);

    QString dir() const;                       // the data directory, no trailing '/'
    QString path(const QString& file) const;   // dir() + "/" + file
    QString configDir() const;                 // XDG_CONFIG_HOME of this test

    // Inserts a row; returns its rowid (for pajaros, its Id_pajaro).
    qint64 insert(const QString& file, const QString& table, const QVariantMap& values);
    // Runs a statement with ? parameters (insert, update, delete).
    void exec(const QString& file, const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& file, const QString& sql, const QVariantList& params = {});
    // Every row of a query, as field name -> value.
    QList<QVariantMap> rows(const QString& file, const QString& sql, const QVariantList& params = {});

    // A bird in pajaros; returns its Id_pajaro.
    qint64 addBird(const QString& criador, const QString& anilla, const QString& anyo,
                   int esMacho = 0, qint64 asMacho = 0, qint64 asHembra = 0,
                   const QString& variedad = QString(), const QString& observaciones = QString());

private:
    QTemporaryDir root_;
};

} // namespace torvel::test
