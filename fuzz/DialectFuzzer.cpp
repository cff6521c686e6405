// The dialect parser under libFuzzer.
//
// An input is a record source text (a table, a stored query or a select
// statement), or "@" and a table name on a first line followed by a find
// criterion over that table. A text the dialect refuses must be refused
// with one of its own errors and a description; the tree of a text it
// accepts, rendered for SQLite, must prepare as exactly one read-only
// statement whose parameters are the values of the tree, and run over a
// few rows without an error.

#include "store/DataError.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/Schema.h"
#include "store/SqlRenderer.h"
#include "store/sqlite/SqliteCursor.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteFlavour.h"
#include "store/Statement.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace torvel;

namespace {

const SqliteFlavour sqlite;

[[noreturn]] void fault(const char* what, const QString& sql, const QString& detail = QString())
{
    std::fprintf(stderr, "%s\n  %s\n  %s\n", what, sql.toUtf8().constData(), detail.toUtf8().constData());
    std::abort();
}

// The three files' tables in one database in memory, with rows whose texts
// give the comparisons and patterns something to match.
SqliteDatabase& database()
{
    static const std::shared_ptr<SqliteDatabase> db = [] {
        auto made = SqliteDatabase::createInMemory();
        // One database holds the tables of the three files, and one table
        // of row counts for all of them.
        bool countsMade = false;
        for (const QString& file : Schema::fileNames())
            for (const QString& sql : Schema::definitions(file, sqlite)) {
                if (sql.startsWith(QStringLiteral("CREATE TABLE row_counts "))) {
                    if (countsMade)
                        continue;
                    countsMade = true;
                }
                Statement(*made, sql).execute();
            }
        const QStringList texts{QStringLiteral("A-1"), QStringLiteral("ágata"), QStringLiteral("Ñandú [x]*?#"),
                                QStringLiteral("D'Or"), QString()};
        for (const TableDef& table : Schema::tables()) {
            for (int row = 0; row < texts.size(); ++row) {
                QStringList names, marks;
                QVariantList values;
                for (const FieldDef& field : table.fields) {
                    if (Schema::sameName(field.name, table.keyField))
                        continue;
                    names << sqlite.name(field.name);
                    marks << QStringLiteral("?");
                    values << (field.isText() ? QVariant(texts.at(row)) : QVariant(qlonglong(row * 7 - 10)));
                }
                Statement insert(*made, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(sqlite.name(table.name), names.join(QLatin1Char(',')),
                                                 marks.join(QLatin1Char(','))));
                insert.execute(values);
            }
        }
        return made;
    }();
    return *db;
}

void check(const QString& sql, const QVariantList& params)
{
    sqlite3* db = database().handle();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK || !stmt)
        fault("an accepted text does not prepare", sql, QString::fromUtf8(sqlite3_errmsg(db)));
    if (tail && *tail)
        fault("an accepted text is more than one statement", sql);
    if (!sqlite3_stmt_readonly(stmt))
        fault("an accepted text writes", sql);
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        fault("an accepted text has other parameters than its values", sql);
    for (int i = 0; i < params.size(); ++i)
        if (SqliteCursor::bindValue(stmt, i + 1, params.at(i)) != SQLITE_OK)
            fault("a value does not bind", sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fault("an accepted text fails to run", sql, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(stmt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (input.startsWith(QLatin1Char('@'))) {
            const qsizetype end = input.indexOf(QLatin1Char('\n'));
            const TableDef* table = end < 0 ? nullptr : Schema::findTable(input.mid(1, end - 1));
            if (!table)
                return -1; // not an input of this form: kept out of the corpus
            const SqlRenderer render(sqlite);
            const SqlPart condition = render.condition(Dialect::parseCriterion(input.mid(end + 1), *table));
            check(render.matchesStatement(*table, condition), condition.params);
        } else {
            const SqlRenderer render(sqlite);
            const SourceQuery query = render.source(Dialect::parseSource(input));
            check(render.keysStatement(query), query.where.params);
        }
    } catch (const DataError& e) {
        switch (e.number()) {
        case DataError::SyntaxError:
        case DataError::ObjectNotFound:
        case DataError::FieldNotFound:
            break;
        default:
            fault("the dialect fails with an error not its own", input, e.description());
        }
        if (e.description().isEmpty())
            fault("a refusal without a description", input);
    }
    return 0;
}
