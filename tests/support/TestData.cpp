/*
 * Gives each test its own data: SQLite files in a temporary folder, or a new database on the test
 * server when TORVEL_TEST_SERVER is set. The constructor points the environment, QSettings and
 * Settings at it before anything reads them. insert, exec, scalar and rows go straight to SQLite
 * through Connection, or on the server through Database and Statement. On the server, forServer,
 * the flavour's names and schemaSpelling adapt the names, and again() retries a statement once.
 * The destructor drops the server database.
 */
#include "support/TestData.h"

#include "Settings.h"
#include "store/DataLocation.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/SqlFlavour.h"
#include "store/pg/ServerLocation.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/sqlite/SqliteCursor.h"
#include "store/sqlite/SqliteFunctions.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace torvel::test {

namespace {

// A plain connection to one file of the data directory, with the suite's
// comparison functions, so that statements over its indexes and views run.
class Connection {
public:
    // Opened read-write without create, so a missing or misspelled file fails here and no empty
    // database is left in its place.
    explicit Connection(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail(u"open "_s + path);
        // Waits up to five seconds on a lock held elsewhere, for example by a program the test
        // started, before a statement fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        SqliteFunctions::registerOn(db_);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }

    // Prepares sql with its ? parameters bound; the caller steps it.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> prepare(const QString& sql, const QVariantList& params)
    {
        sqlite3_stmt* raw = nullptr;
        // A length of -1 makes SQLite read the UTF-8 text up to its end; a prepare error throws
        // with SQLite's message.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
            fail(sql);
        // The statement is finalized whenever the returned pointer goes, also when a later step
        // fails and throws.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        // SQLite numbers parameters from 1, so params[0] binds the first ?.
        for (int i = 0; i < params.size(); ++i)
            SqliteCursor::bindValue(raw, i + 1, params.at(i));
        return stmt;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        // Every SQLite failure becomes a std::runtime_error that names what was run and gives
        // sqlite3_errmsg, and the exception ends the test.
        throw std::runtime_error(
            u"TestData: %1: %2"_s.arg(what, QString::fromUtf8(sqlite3_errmsg(db_))).toStdString());
    }

private:
    sqlite3* db_ = nullptr;
};

// Integers come back as qlonglong, reals as double and NULL as an invalid QVariant; text and blobs
// are read as UTF-8 text of the column's byte length.
QVariant column(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    }
}

QString quotedName(const QString& name)
{
    // Doubles every quote inside: the name a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// The connection string of the test cluster's own database.
QString testServer()
{
    // Empty when the variable is unset, and then every TestData uses files.
    return qEnvironmentVariable("TORVEL_TEST_SERVER");
}

// Runs one command on the test cluster's own database, outside any
// transaction (databases are made and dropped there).
void onCluster(const QString& sql)
{
    // A new admin connection for each command, released when this function returns.
    const std::shared_ptr<Database> admin = std::make_shared<ServerLocation>(testServer())->openAdmin();
    admin->exec(sql);
}

QVariant valueOf(const Statement& row, int i)
{
    return row.column(i);
}

// A test's own statement on the server, run again once when the server
// was restarted under its connection (the next statement connects anew).
template <typename F>
auto again(F f)
{
    // Runs f once; if it throws ConnectionLost it runs f a second time, and errors of that second
    // run, like other errors of the first, reach the caller.
    try {
        return f();
    } catch (const DataError& e) {
        if (e.number() != DataError::ConnectionLost)
            throw;
    }
    return f();
}

// The schema's names quoted in a test's SQL as the server keeps them: in
// small letters (a collation's name stays as it is).
QString forServer(const QString& sql)
{
    // The matches are taken from the untouched sql while the copy is changed.
    QString out = sql;
    static const QRegularExpression quotedName(u"\"([^\"]*)\""_s);
    for (auto it = quotedName.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        // A quoted name is lowered only when it names a table, a stored query or a field of some
        // table: "Id_pajaro" becomes "id_pajaro", while a quoted collation name matches none and
        // stays.
        bool known = Schema::findTable(name) || Schema::findQuery(name);
        for (const TableDef& table : Schema::tables())
            known = known || table.field(name);
        if (known)
            out.replace(m.capturedStart(), m.capturedLength(), m.captured().toLower());
    }
    return out;
}

// The schema's spelling of a column name a server gives in small letters.
QString schemaSpelling(const QString& name)
{
    // The first table with a matching field gives the spelling; a name no table knows, such as an
    // alias, is returned as the server gave it.
    for (const TableDef& table : Schema::tables())
        if (const FieldDef* field = table.field(name))
            return field->name;
    return name;
}

} // namespace

bool TestData::serverTests()
{
    return !testServer().isEmpty();
}

TestData::TestData(bool createFiles)
{
    // Without the temporary folder there is nowhere for the data or the settings, so construction
    // fails at once.
    if (!root_.isValid())
        throw std::runtime_error("TestData: no temporary folder");
    // datos holds the data and config the settings; both go with root_.
    QDir(root_.path()).mkpath(u"datos"_s);
    QDir(root_.path()).mkpath(u"config"_s);

    // Each test its own settings: programs started from the test inherit the
    // variable, and QSettings is pointed there too in case it has already
    // fixed its user folder earlier in this process.
    qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir());
    // Set in both modes, so the programs see this test's folder either way.
    Settings::setDataDirectory(dir());

    if (!serverTests()) {
        // File mode: the location is the folder itself. With createFiles false the folder stays
        // empty for a command such as torvel-datos ejemplo to fill.
        location_ = std::make_shared<DirectoryLocation>(dir());
        if (createFiles)
            Schema::createDataDirectory(dir());
        return;
    }
    // Counts the server TestData objects made in this process, so names never repeat within a run:
    // the third one made by process 4321 is torvel_4321_2.
    static QAtomicInt made;
    database_ = u"torvel_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(made.fetchAndAddRelaxed(1));
    // A database left by an earlier process with the same pid is removed first.
    onCluster(u"DROP DATABASE IF EXISTS %1"_s.arg(database_));
    onCluster(u"CREATE DATABASE %1"_s.arg(database_));
    // The cluster's own connection string with this database added, for example "<cluster string>
    // dbname=torvel_4321_0".
    server_ = testServer() + u" dbname="_s + database_;
    Settings::setServer(server_);
    location_ = std::make_shared<ServerLocation>(server_);
    // create({}) makes the schemas in the new database, as the files are made in file mode.
    if (createFiles)
        location_->create({});
}

TestData::~TestData()
{
    // File mode has no database to drop; the temporary folder removes itself.
    if (database_.isEmpty())
        return;
    // The location is released before the drop. WITH (FORCE) then ends any session still on the
    // database, which would otherwise make the drop fail.
    location_.reset();
    // A failed drop only warns, since a destructor must not throw.
    try {
        onCluster(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(database_));
    } catch (...) {
        qWarning("TestData: no se ha podido borrar la base de datos de prueba %s", qPrintable(database_));
    }
}

std::shared_ptr<Database> TestData::open(const QString& file, bool readOnly) const
{
    return location_->open(file, readOnly);
}

QString TestData::dir() const
{
    return root_.path() + u"/datos"_s;
}

QString TestData::path(const QString& file) const
{
    return dir() + u'/' + file;
}

QString TestData::configDir() const
{
    return root_.path() + u"/config"_s;
}

qint64 TestData::insert(const QString& file, const QString& table, const QVariantMap& values)
{
    // Names as the schema spells them, so "dirección" finds Dirección too.
    const TableDef* def = Schema::findTable(table);
    // names, marks and params grow together in the map's key order, so the nth name, ? and value
    // belong to the same column.
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A key that the table does not know keeps its own spelling, and so does a table the
        // schema does not know.
        const FieldDef* field = def ? def->field(it.key()) : nullptr;
        names << quotedName(field ? field->name : it.key());
        marks << u"?"_s;
        params << it.value();
    }
    // With no values the row takes every column's default.
    const QString sql = names.isEmpty()
        ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(quotedName(def ? def->name : table))
        : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quotedName(def ? def->name : table), names.join(u','),
                                                    marks.join(u','));
    if (onServer()) {
        const auto db = open(file);
        QString serverSql = sql;
        // The SQLite text is rewritten for the server: the quoted table name and each quoted field
        // name become the flavour's spelling of them.
        serverSql.replace(u"INSERT INTO %1"_s.arg(quotedName(def ? def->name : table)),
                          u"INSERT INTO %1"_s.arg(db->flavour().name(def ? def->name : table)));
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const FieldDef* field = def ? def->field(it.key()) : nullptr;
            const QString name = field ? field->name : it.key();
            serverSql.replace(quotedName(name), db->flavour().name(name));
        }
        // Retried once through again() when the server was restarted under the connection.
        return again([&] { return Statement(*db, serverSql).insert(params); });
    }
    Connection db(path(file));
    auto stmt = db.prepare(sql, params);
    // An insert gives no row, so anything but SQLITE_DONE is a failure.
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        db.fail(sql);
    // The rowid of this connection's last insert; per the header, Id_pajaro for pajaros.
    return sqlite3_last_insert_rowid(db.handle());
}

void TestData::exec(const QString& file, const QString& sql, const QVariantList& params)
{
    if (onServer()) {
        const auto db = open(file);
        again([&] { return Statement(*db, forServer(sql)).execute(params); });
        return;
    }
    Connection db(path(file));
    auto stmt = db.prepare(sql, params);
    int rc;
    // Any rows the statement returns are stepped past and dropped, so it runs to its end.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        db.fail(sql);
}

QVariant TestData::scalar(const QString& file, const QString& sql, const QVariantList& params)
{
    if (onServer()) {
        const auto db = open(file);
        return again([&] {
            Statement row(*db, forServer(sql));
            row.bind(params);
            QVariant value;
            // No row leaves value invalid, as on the SQLite path.
            if (row.step())
                value = valueOf(row, 0);
            // The statement is reset whether or not it gave a row.
            row.reset();
            return value;
        });
    }
    Connection db(path(file));
    auto stmt = db.prepare(sql, params);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return column(stmt.get(), 0);
    if (rc != SQLITE_DONE)
        db.fail(sql);
    // No rows give an invalid QVariant, which toInt() reads as 0.
    return QVariant();
}

QList<QVariantMap> TestData::rows(const QString& file, const QString& sql, const QVariantList& params)
{
    if (onServer()) {
        const auto db = open(file);
        return again([&] {
            Statement rows(*db, forServer(sql));
            rows.bind(params);
            QList<QVariantMap> result;
            while (rows.step()) {
                QVariantMap row;
                for (int i = 0; i < rows.columnCount(); ++i)
                    row.insert(schemaSpelling(rows.columnName(i)), valueOf(rows, i));
                result << row;
            }
            return result;
        });
    }
    Connection db(path(file));
    auto stmt = db.prepare(sql, params);
    QList<QVariantMap> result;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantMap row;
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i)
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt.get(), i)), column(stmt.get(), i));
        result << row;
    }
    if (rc != SQLITE_DONE)
        db.fail(sql);
    return result;
}

qint64 TestData::addBird(const QString& criador, const QString& anilla, const QString& anyo, int esMacho,
                         qint64 asMacho, qint64 asHembra, const QString& variedad, const QString& observaciones)
{
    // Always the pajaros table of the pairs file; a 0 for a parent id is stored as given.
    return insert(Schema::parejasFile, u"pajaros"_s,
                  {{u"Criador"_s, criador},
                   {u"Anilla"_s, anilla},
                   {u"Anyo"_s, anyo},
                   {u"EsMacho"_s, esMacho},
                   {u"As_macho"_s, asMacho},
                   {u"As_hembra"_s, asHembra},
                   {u"Variedad"_s, variedad},
                   {u"Observaciones"_s, observaciones}});
}

} // namespace torvel::test
