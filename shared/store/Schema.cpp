#include "store/Schema.h"

#include "store/DataError.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/RowCounts.h"
#include "store/Statement.h"
#include "store/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvel {

const FieldDef* TableDef::field(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields.at(i);
}

int TableDef::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (Schema::sameName(fields.at(i).name, name))
            return i;
    return -1;
}

namespace Schema {

namespace {

FieldDef text(const QString& name, int maxLength = 0)
{
    return {name, FieldKind::Text, maxLength};
}

FieldDef number(const QString& name)
{
    return {name, FieldKind::Number, 0};
}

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

    TableDef parejas{QStringLiteral("parejas"), parejasFile,
                     {text(QStringLiteral("Criador")), text(QStringLiteral("Aviario")), text(QStringLiteral("Anyo")),
                      number(QStringLiteral("Jaula")), number(QStringLiteral("Pareja"))},
                     {}};
    const QStringList pieces{QStringLiteral("criador"), QStringLiteral("anilla"), QStringLiteral("anyo"),
                             QStringLiteral("procede"), QStringLiteral("variedad")};
    for (const QString& piece : pieces)
        for (const QString& who : {QStringLiteral("Macho_"), QStringLiteral("Hembra_")})
            parejas.fields.append(text(who + piece));
    parejas.fields.append({QStringLiteral("Observaciones"), FieldKind::Memo, 0});
    for (int n = 1; n <= 7; ++n)
        parejas.fields.append({QStringLiteral("Fecha_puesta%1").arg(n), FieldKind::Date, 0});
    for (const QString& kind : {QStringLiteral("Huevos"), QStringLiteral("Hueros"), QStringLiteral("Bajas")})
        for (int n = 1; n <= 7; ++n)
            parejas.fields.append({QStringLiteral("%1_puesta%2").arg(kind).arg(n), FieldKind::Count, 0});
    for (int n = 1; n <= 7; ++n)
        parejas.fields.append(text(QStringLiteral("Anillas_puesta%1").arg(n)));

    TableDef pajaros{QStringLiteral("pajaros"), parejasFile,
                     {number(QStringLiteral("Id_pajaro")), text(QStringLiteral("Criador")),
                      text(QStringLiteral("Anilla")), text(QStringLiteral("Anyo")), text(QStringLiteral("Variedad")),
                      number(QStringLiteral("EsMacho")), {QStringLiteral("Observaciones"), FieldKind::Memo, 255},
                      number(QStringLiteral("As_macho")), number(QStringLiteral("As_hembra"))},
                     QStringLiteral("Id_pajaro")};
    return {aviarios, criadores, variedades, parejas, pajaros};
}

QString columnDefinition(const TableDef& table, const FieldDef& field)
{
    QString sql = QLatin1Char('"') + field.name + QLatin1Char('"');
    if (sameName(field.name, table.keyField))
        return sql + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    return sql + (field.kind == FieldKind::Number ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
}

// Indexes for what the windows look up; NOCASE so that the comparisons the
// dialect renders for plain-letter values can use them.
QStringList indexesOf(const QString& file)
{
    if (file == criadoresFile)
        return {QStringLiteral("CREATE INDEX idx_criadores_licencia ON Criadores (Licencia COLLATE NOCASE)"),
                QStringLiteral("CREATE INDEX idx_aviarios_nombre ON Aviarios (Nombre COLLATE NOCASE)")};
    if (file == variedadFile)
        return {QStringLiteral("CREATE INDEX idx_variedades_variedad ON Variedades (Variedad COLLATE NOCASE)")};
    return {QStringLiteral("CREATE INDEX idx_parejas_sesion ON parejas "
                           "(Criador COLLATE NOCASE, Aviario COLLATE NOCASE, Anyo COLLATE NOCASE, Pareja)"),
            QStringLiteral("CREATE INDEX idx_pajaros_identidad ON pajaros "
                           "(Criador COLLATE NOCASE, Anilla COLLATE NOCASE, Anyo COLLATE NOCASE)"),
            // The search by ring alone and the filter by year.
            QStringLiteral("CREATE INDEX idx_pajaros_anilla ON pajaros (Anilla COLLATE NOCASE)"),
            QStringLiteral("CREATE INDEX idx_pajaros_anyo ON pajaros (Anyo COLLATE NOCASE)"),
            QStringLiteral("CREATE INDEX idx_pajaros_padre ON pajaros (As_macho)"),
            QStringLiteral("CREATE INDEX idx_pajaros_madre ON pajaros (As_hembra)"),
            QStringLiteral("CREATE INDEX idx_pajaros_sexo ON pajaros (EsMacho)"),
            // A pedigree is read bird by bird: each bird's parents from this
            // small index touch far fewer pages than the table's rows.
            QStringLiteral("CREATE INDEX idx_pajaros_padres ON pajaros (Id_pajaro, As_macho, As_hembra)")};
}

} // namespace

const QList<TableDef>& tables()
{
    static const QList<TableDef> all = buildTables();
    return all;
}

const QList<QueryDef>& queries()
{
    static const QList<QueryDef> all{
        {QStringLiteral("Machos"), parejasFile,
         QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.EsMacho = True) ORDER BY pajaros.Id_pajaro"),
         QStringLiteral("SELECT * FROM pajaros WHERE EsMacho = -1 ORDER BY Id_pajaro"), QStringLiteral("pajaros"),
         QStringLiteral("EsMacho"), QStringLiteral("-1")},
        {QStringLiteral("hembras"), parejasFile,
         QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.EsMacho = False) ORDER BY pajaros.Id_pajaro"),
         QStringLiteral("SELECT * FROM pajaros WHERE EsMacho = 0 ORDER BY Id_pajaro"), QStringLiteral("pajaros"),
         QStringLiteral("EsMacho"), QStringLiteral("0")},
    };
    return all;
}

QStringList fileNames()
{
    return {criadoresFile, variedadFile, parejasFile};
}

bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.toCaseFolded() == b.toCaseFolded();
}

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

QStringList definitions(const QString& fileName)
{
    QStringList script;
    QStringList made;
    for (const TableDef& table : tables()) {
        if (table.file != fileName)
            continue;
        QStringList columns;
        for (const FieldDef& field : table.fields)
            columns << columnDefinition(table, field);
        script << QStringLiteral("CREATE TABLE ") + Dialect::sqlName(table.name) + QStringLiteral(" (")
                + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
        made << table.name;
    }
    script << indexesOf(fileName);
    QList<RowCounts::CountedQuery> counted;
    for (const QueryDef& query : queries()) {
        if (query.file != fileName)
            continue;
        script << QStringLiteral("CREATE VIEW ") + Dialect::sqlName(query.name) + QStringLiteral(" AS ") + query.view;
        counted.append({query.name, query.countedTable, query.countedField, query.countedValue});
    }
    script << RowCounts::creation(made, counted);
    return script;
}

void create(Database& db, const QString& fileName)
{
    for (const QString& sql : definitions(fileName))
        Statement(db, sql).execute();
}

void createFile(const QString& dir, const QString& fileName)
{
    const QString path = QDir(dir).filePath(fileName);
    if (QFileInfo::exists(path))
        throw DataError(DataError::Other, QStringLiteral("Ya existe el archivo '%1'; no se modifica.")
                                              .arg(UserText::visible(path)));
    if (!QDir(dir).exists())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("La carpeta '%1' no existe.").arg(UserText::visible(dir)));

    // All or nothing: a file that could not be made whole is taken away.
    auto db = Database::create(path);
    try {
        db->exec(QStringLiteral("BEGIN"));
        create(*db, fileName);
        db->exec(QStringLiteral("COMMIT"));
    } catch (const DataError& e) {
        db.reset();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        throw DataError(DataError::Other, QStringLiteral("No se puede crear '%1': %2")
                                              .arg(UserText::visible(path), e.description()));
    }
}

void createDataDirectory(const QString& dir)
{
    for (const QString& file : fileNames())
        if (QFileInfo::exists(QDir(dir).filePath(file)))
            throw DataError(DataError::Other, QStringLiteral("Ya existe el archivo '%1'; no se modifica nada.")
                                                  .arg(UserText::visible(QDir(dir).filePath(file))));
    if (!QDir().mkpath(dir))
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("No se puede crear la carpeta '%1'.").arg(UserText::visible(dir)));
    for (const QString& file : fileNames())
        createFile(dir, file);
}

} // namespace Schema
} // namespace torvel
