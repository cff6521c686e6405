#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace torvel {
class DataLocation;
class Database;
}

namespace torvel::test {

// A data directory for one test: a temporary folder with the three files
// made by the same code as "torvel-datos crear", and a settings folder of
// its own (XDG_CONFIG_HOME) whose DirData points at that data directory.
// Rows are written and read straight through SQLite, not through the
// suite's record sets, so a test checks what is really stored.
//
// Where the tests run against a server (TORVEL_TEST_SERVER holds the
// connection string of the test cluster), the data is a new database of
// that server instead, with the three schemas made as "torvel-datos crear
// --servidor" makes them, and the settings name it in Servidor=; rows are
// written and read through the server's own connection, not through the
// record sets. The database is dropped with the TestData.
class TestData {
public:
    explicit TestData(bool createFiles = true);
    ~TestData();
    TestData(const TestData&) = delete;
    TestData& operator=(const TestData&) = delete;

    // True when the data is on the test server.
    bool onServer() const { return !server_.isEmpty(); }
    static bool serverTests();
    // Where the programs find the data (Settings::dataLocation() too).
    std::shared_ptr<DataLocation> location() const { return location_; }
    // The data of one file, opened as the programs open it.
    std::shared_ptr<Database> open(const QString& file, bool readOnly = false) const;
    // The Servidor= of this test's data; empty on files.
    QString server() const { return server_; }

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
    QString server_;
    QString database_; // on the server
    std::shared_ptr<DataLocation> location_;
};

} // namespace torvel::test
