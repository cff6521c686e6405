/*
 * Defines the suite's fixed schema, the five tables of its three files, two stored queries and
 * their indexes, and turns it into SQL for one flavour. tables(), queries() and indexes() build
 * their static lists once, and every lookup by name compares with sameName. definitions() writes,
 * per file, the tables, then the indexes, then views rendered from the stored statements, then the
 * flavour's row-counting statements; create() runs that script on an open database. createFile()
 * and createDataDirectory() make new files inside a transaction, refusing when a target is in the
 * way and removing a file that could not be made whole.
 */
#include "store/Schema.h"

#include "output/OutputFile.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/RowCounts.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/Statement.h"
#include "domain/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace torvel {

// The pointer points into fields, so it stays valid only while this TableDef's list is unchanged;
// null when no field has the name in any letter case.
const FieldDef* TableDef::field(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields.at(i);
}

// Scans in field order and returns the first match, so the index counts columns as
// RowValues::columns lists them.
int TableDef::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (Schema::sameName(fields.at(i).name, name))
            return i;
    return -1;
}

namespace Schema {

namespace {

// Brace order follows FieldDef's members: name, kind, maxLength.
FieldDef text(const QString& name, int maxLength = 0)
{
    return {name, FieldKind::Text, maxLength};
}

FieldDef number(const QString& name)
{
    return {name, FieldKind::Number, 0};
}

// Fields are listed in column order. Only pajaros names a key field; the others leave keyField
// empty, so the flavour gives them a row key of its own.
QList<TableDef> buildTables()
{
    TableDef aviarios{QStringLiteral("Aviarios"), criadoresFile,
                      {text(QStringLiteral("Nombre"), 50), text(QStringLiteral("Persona_contacto"), 80),
                       text(QStringLiteral("Dirección"), 60), text(QStringLiteral("Poblacion"), 40),
                       text(QStringLiteral("Provincia"), 40), text(QStringLiteral("Pais"), 20),
                       text(QStringLiteral("Codigo_postal"), 5), text(QStringLiteral("Tel"), 15),
                       text(QStringLiteral("Fax"), 15), text(QStringLiteral("e_mail"), 60),
                       text(QStringLiteral("internet_link"), 50)},
                      {}};
    TableDef criadores{QStringLiteral("Criadores"), criadoresFile,
                       {text(QStringLiteral("Licencia")), text(QStringLiteral("Nombre")),
                        text(QStringLiteral("Apellidos"))},
                       {}};
    TableDef variedades{QStringLiteral("Variedades"), variedadFile, {text(QStringLiteral("Variedad"))}, {}};

    // parejas starts with these five fields and grows to 51: ten parent fields, Observaciones,
    // seven dates, 21 counts and seven ring texts.
    TableDef parejas{QStringLiteral("parejas"), parejasFile,
                     {text(QStringLiteral("Criador")), text(QStringLiteral("Aviario")), text(QStringLiteral("Anyo")),
                      number(QStringLiteral("Jaula")), number(QStringLiteral("Pareja"))},
                     {}};
    // Pieces are the outer loop, so the sexes alternate: Macho_criador, Hembra_criador,
    // Macho_anilla, Hembra_anilla, and so on to Hembra_variedad.
    const QStringList pieces{QStringLiteral("criador"), QStringLiteral("anilla"), QStringLiteral("anyo"),
                             QStringLiteral("procede"), QStringLiteral("variedad")};
    for (const QString& piece : pieces)
        for (const QString& who : {QStringLiteral("Macho_"), QStringLiteral("Hembra_")})
            parejas.fields.append(text(who + piece));
    // A memo with maxLength 0 takes text of any length, unlike the 255 of pajaros' Observaciones.
    parejas.fields.append({QStringLiteral("Observaciones"), FieldKind::Memo, 0});
    for (int n = 1; n <= 7; ++n)
        parejas.fields.append({QStringLiteral("Fecha_puesta%1").arg(n), FieldKind::Date, 0});
    // The kind loop is outer, so Huevos_puesta1 to Huevos_puesta7 all come before Hueros_puesta1.
    for (const QString& kind : {QStringLiteral("Huevos"), QStringLiteral("Hueros"), QStringLiteral("Bajas")})
        for (int n = 1; n <= 7; ++n)
            parejas.fields.append({QStringLiteral("%1_puesta%2").arg(kind).arg(n), FieldKind::Count, 0});
    for (int n = 1; n <= 7; ++n)
        parejas.fields.append(text(QStringLiteral("Anillas_puesta%1").arg(n)));

    // Id_pajaro is both the first field and keyField, so it is the row key of pajaros and the
    // order the two stored queries end with.
    TableDef pajaros{QStringLiteral("pajaros"), parejasFile,
                     {number(QStringLiteral("Id_pajaro")), text(QStringLiteral("Criador")),
                      text(QStringLiteral("Anilla")), text(QStringLiteral("Anyo")), text(QStringLiteral("Variedad")),
                      number(QStringLiteral("EsMacho")), {QStringLiteral("Observaciones"), FieldKind::Memo, 255},
                      number(QStringLiteral("As_macho")), number(QStringLiteral("As_hembra"))},
                     QStringLiteral("Id_pajaro")};
    // definitions() keeps this order when it writes CREATE TABLE statements.
    return {aviarios, criadores, variedades, parejas, pajaros};
}

// A stored query of the rows whose number field holds one value has its
// count kept in the file.
std::optional<RowCounts::CountedQuery> counted(const QueryDef& query)
{
    // The stored statement is parsed again here; a query without a condition gets no kept count.
    const SourceTree tree = Dialect::parseSource(query.statement);
    if (!tree.where)
        return std::nullopt;
    const Condition& c = *tree.where;
    // Any other shape, a condition of another kind, another operator, a field that is not Number
    // or a value not held as LongLong, gives nothing, so the flavour keeps no count for the query.
    if (c.kind != Condition::Compare || c.op != Condition::Equal || c.field->kind != FieldKind::Number
        || c.value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    // The value goes in as its decimal text, so 7 becomes "7".
    return RowCounts::CountedQuery{query.name, tree.table->name, c.field->name, QString::number(c.value.toLongLong())};
}

} // namespace

const QList<TableDef>& tables()
{
    // Built on the first call and kept for the process, so the pointers findTable returns stay
    // valid to its end.
    static const QList<TableDef> all = buildTables();
    return all;
}

const QList<QueryDef>& queries()
{
    // Written in the suite's dialect; definitions() renders each into a view and counted() parses
    // the same text.
    static const QList<QueryDef> all{
        {QStringLiteral("Machos"), parejasFile,
         QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.EsMacho = True) ORDER BY pajaros.Id_pajaro")},
        {QStringLiteral("hembras"), parejasFile,
         QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.EsMacho = False) ORDER BY pajaros.Id_pajaro")},
    };
    return all;
}

// What the windows look up; an index on text fields serves the comparisons
// that fold letter case.
const QList<IndexDef>& indexes()
{
    // Each entry's table must be one of tables(), since definitions() reads the file of the table
    // findTable returns without checking for null.
    static const QList<IndexDef> all{
        {QStringLiteral("idx_criadores_licencia"), QStringLiteral("Criadores"), {QStringLiteral("Licencia")}},
        {QStringLiteral("idx_aviarios_nombre"), QStringLiteral("Aviarios"), {QStringLiteral("Nombre")}},
        {QStringLiteral("idx_variedades_variedad"), QStringLiteral("Variedades"), {QStringLiteral("Variedad")}},
        {QStringLiteral("idx_parejas_sesion"), QStringLiteral("parejas"),
         {QStringLiteral("Criador"), QStringLiteral("Aviario"), QStringLiteral("Anyo"), QStringLiteral("Pareja")}},
        {QStringLiteral("idx_pajaros_identidad"), QStringLiteral("pajaros"),
         {QStringLiteral("Criador"), QStringLiteral("Anilla"), QStringLiteral("Anyo")}},
        // The search by ring alone and the filter by year.
        {QStringLiteral("idx_pajaros_anilla"), QStringLiteral("pajaros"), {QStringLiteral("Anilla")}},
        {QStringLiteral("idx_pajaros_anyo"), QStringLiteral("pajaros"), {QStringLiteral("Anyo")}},
        {QStringLiteral("idx_pajaros_padre"), QStringLiteral("pajaros"), {QStringLiteral("As_macho")}},
        {QStringLiteral("idx_pajaros_madre"), QStringLiteral("pajaros"), {QStringLiteral("As_hembra")}},
        {QStringLiteral("idx_pajaros_sexo"), QStringLiteral("pajaros"), {QStringLiteral("EsMacho")}},
        // A pedigree is read bird by bird: each bird's parents from this
        // small index touch far fewer pages than the table's rows.
        {QStringLiteral("idx_pajaros_padres"), QStringLiteral("pajaros"),
         {QStringLiteral("Id_pajaro"), QStringLiteral("As_macho"), QStringLiteral("As_hembra")}},
    };
    return all;
}

QStringList fileNames()
{
    // This order decides the order in which createDataDirectory checks and creates the files.
    return {criadoresFile, variedadFile, parejasFile};
}

bool sameName(const QString& a, const QString& b)
{
    // Sizes are compared first; folding can change a length (ß folds to ss), so "Straße" and
    // "STRASSE" differ even though their folds are equal.
    return a.size() == b.size() && a.toCaseFolded() == b.toCaseFolded();
}

// Linear search by sameName; returns a pointer into the static list, or null.
const TableDef* findTable(const QString& name)
{
    for (const TableDef& table : tables())
        if (sameName(table.name, name))
            return &table;
    return nullptr;
}

const QueryDef* findQuery(const QString& name)
{
    for (const QueryDef& query : queries())
        if (sameName(query.name, name))
            return &query;
    return nullptr;
}

QStringList definitions(const QString& fileName, const SqlFlavour& flavour)
{
    QStringList script;
    QStringList made;
    // Tables of other files are skipped; made collects the ones written here for the row counting
    // at the end.
    for (const TableDef& table : tables()) {
        if (table.file != fileName)
            continue;
        QStringList columns;
        // The flavour's own key column, when it gives one, comes before the fields.
        if (const QString key = flavour.rowKeyColumn(table); !key.isEmpty())
            columns << key;
        for (const FieldDef& field : table.fields)
            columns << flavour.name(field.name) + QLatin1Char(' ') + flavour.columnType(table, field);
        script << QStringLiteral("CREATE TABLE ") + flavour.name(table.name) + QStringLiteral(" (")
                + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
        made << table.name;
    }
    // Indexes follow the tables so that each one's table already exists when the script runs.
    for (const IndexDef& index : indexes()) {
        const TableDef* table = findTable(index.table);
        if (table->file == fileName)
            script << flavour.index(*table, index);
    }
    QList<RowCounts::CountedQuery> countedQueries;
    const SqlRenderer render(flavour);
    // Views are rendered from the parsed statement by SqlRenderer, so their SQL is in this flavour
    // rather than in the dialect.
    for (const QueryDef& query : queries()) {
        if (query.file != fileName)
            continue;
        script << QStringLiteral("CREATE VIEW ") + flavour.name(query.name) + QStringLiteral(" AS ")
                + render.view(Dialect::parseSource(query.statement));
        // Only a query counted() accepts has its rows counted; the others get just their view.
        if (const auto c = counted(query))
            countedQueries.append(*c);
    }
    // Row counting comes last, after every table and before any row goes in, as rowCounting needs;
    // each of its statements is appended to the script.
    script << flavour.rowCounting(made, countedQueries);
    return script;
}

// Statements run one by one in script order; create opens no transaction of its own, so createFile
// wraps it in one.
void create(Database& db, const QString& fileName)
{
    for (const QString& sql : definitions(fileName, db.flavour()))
        Statement(db, sql).execute();
}

void createFile(const QString& dir, const QString& fileName)
{
    // A file in the way is refused before the folder's existence is checked.
    const QString path = QDir(dir).filePath(fileName);
    // Nor beside a -wal or a -journal that SQLite would take for its own.
    if (const QString inTheWay = OutputFile::inTheWay(path); !inTheWay.isEmpty())
        throw DataError(DataError::AlreadyExists, QStringLiteral("Ya existe el archivo '%1'; no se modifica.")
                                                      .arg(UserText::visible(inTheWay)));
    if (!QDir(dir).exists())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("La carpeta '%1' no existe.").arg(UserText::visible(dir)));

    // All or nothing: a file that could not be made whole is taken away.
    auto db = Database::create(path);
    // BEGIN and COMMIT put every CREATE in one transaction, so a failure midway commits nothing.
    try {
        db->exec(QStringLiteral("BEGIN"));
        create(*db, fileName);
        db->exec(QStringLiteral("COMMIT"));
    } catch (const DataError& e) {
        // The handle is released before the file and its side files are removed; the empty suffix
        // stands for the file itself.
        db.reset();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        // The error is thrown again as Other, carrying the path and the original description.
        throw DataError(DataError::Other, QStringLiteral("No se puede crear '%1': %2")
                                              .arg(UserText::visible(path), e.description()));
    }
}

void createDataDirectory(const QString& dir)
{
    // Every file is checked before the folder is made, so one in the way stops everything before
    // anything is created.
    for (const QString& file : fileNames())
        if (const QString inTheWay = OutputFile::inTheWay(QDir(dir).filePath(file)); !inTheWay.isEmpty())
            throw DataError(DataError::AlreadyExists, QStringLiteral("Ya existe el archivo '%1'; no se modifica nada.")
                                                          .arg(UserText::visible(inTheWay)));
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("No se puede crear la carpeta '%1'.").arg(UserText::visible(dir)));
    // Each file is made in its own transaction; a failure on a later file leaves the earlier ones
    // in place.
    for (const QString& file : fileNames())
        createFile(dir, file);
}

} // namespace Schema
} // namespace torvel
