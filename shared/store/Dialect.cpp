#include "store/Dialect.h"

#include "store/DataError.h"

#include <QList>

namespace torvel {

namespace {

struct Token {
    enum Kind { End, Word, Number, String, Symbol } kind = End;
    QString text;   // word or symbol as written; string without quotes
    int position = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& text) : text_(text)
    {
        int i = 0;
        const int n = int(text.size());
        while (i < n) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // A quoted text; the quote inside is written twice.
                const QChar quote = c;
                QString value;
                int j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (text[j] == quote) {
                        if (j + 1 < n && text[j + 1] == quote) {
                            value += quote;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    value += text[j++];
                }
                if (!closed)
                    throw DataError(DataError::SyntaxError,
                                    QStringLiteral("Falta la comilla que cierra el texto que empieza en la posición %1 de «%2».")
                                        .arg(i + 1)
                                        .arg(text));
                tokens_.append({Token::String, value, i});
                i = j + 1;
            } else if (c == QLatin1Char('[')) {
                const int close = int(text.indexOf(QLatin1Char(']'), i));
                if (close < 0)
                    throw DataError(DataError::SyntaxError,
                                    QStringLiteral("Falta el corchete que cierra el nombre en la posición %1 de «%2».")
                                        .arg(i + 1)
                                        .arg(text));
                tokens_.append({Token::Word, text.mid(i + 1, close - i - 1), i});
                i = close + 1;
            } else if (c.isDigit()) {
                int j = i;
                while (j < n && (text[j].isDigit() || text[j] == QLatin1Char('.')))
                    ++j;
                tokens_.append({Token::Number, text.mid(i, j - i), i});
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                    ++j;
                tokens_.append({Token::Word, text.mid(i, j - i), i});
                i = j;
            } else {
                static const QStringList twoChar{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                                 QStringLiteral("!=")};
                const QString two = text.mid(i, 2);
                if (twoChar.contains(two)) {
                    tokens_.append({Token::Symbol, two, i});
                    i += 2;
                } else if (QStringLiteral("().,*=<>;-").contains(c)) {
                    tokens_.append({Token::Symbol, QString(c), i});
                    ++i;
                } else {
                    throw DataError(DataError::SyntaxError,
                                    QStringLiteral("Carácter no válido '%1' en la posición %2 de «%3».")
                                        .arg(c)
                                        .arg(i + 1)
                                        .arg(text));
                }
            }
        }
        tokens_.append({Token::End, QString(), int(n)});
    }

    const Token& peek(int ahead = 0) const
    {
        const int i = qMin(index_ + ahead, int(tokens_.size()) - 1);
        return tokens_.at(i);
    }
    Token next()
    {
        Token t = peek();
        if (index_ < tokens_.size() - 1)
            ++index_;
        return t;
    }
    bool isKeyword(const char* word, int ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptKeyword(const char* word)
    {
        if (!isKeyword(word))
            return false;
        next();
        return true;
    }
    bool isSymbol(const char* symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    bool acceptSymbol(const char* symbol)
    {
        if (!isSymbol(symbol))
            return false;
        next();
        return true;
    }
    [[noreturn]] void fail(const QString& expected) const
    {
        const Token& t = peek();
        const QString found = t.kind == Token::End ? QStringLiteral("el final del texto")
                                                   : QStringLiteral("«%1»").arg(t.text);
        throw DataError(DataError::SyntaxError,
                        QStringLiteral("Error de sintaxis en «%1»: se esperaba %2 y se encontró %3 (posición %4).")
                            .arg(text_, expected, found)
                            .arg(t.position + 1));
    }
    void expectKeyword(const char* word)
    {
        if (!acceptKeyword(word))
            fail(QStringLiteral("«%1»").arg(QLatin1String(word)));
    }
    void expectSymbol(const char* symbol)
    {
        if (!acceptSymbol(symbol))
            fail(QStringLiteral("«%1»").arg(QLatin1String(symbol)));
    }
    const QString& text() const { return text_; }

private:
    QString text_;
    QList<Token> tokens_;
    int index_ = 0;
};

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// Parses conditions over one table and renders them as SQL.
class ConditionParser {
public:
    ConditionParser(Lexer& lexer, const TableDef& table) : lex_(lexer), table_(table) {}

    SqlPart parse()
    {
        SqlPart part;
        part.sql = orExpression(part.params);
        return part;
    }

    const FieldDef& fieldReference()
    {
        const Token first = lex_.next();
        if (first.kind != Token::Word)
            lex_.fail(QStringLiteral("un nombre de campo"));
        QString fieldName = first.text;
        if (lex_.acceptSymbol(".")) {
            if (!Schema::sameName(first.text, table_.name))
                throw DataError(DataError::ObjectNotFound,
                                QStringLiteral("La tabla '%1' no forma parte de «%2».").arg(first.text, lex_.text()));
            const Token second = lex_.next();
            if (second.kind != Token::Word)
                lex_.fail(QStringLiteral("un nombre de campo"));
            fieldName = second.text;
        }
        const FieldDef* field = table_.field(fieldName);
        if (!field)
            throw DataError(DataError::FieldNotFound,
                            QStringLiteral("No existe el campo '%1' en la tabla %2.").arg(fieldName, table_.name));
        return *field;
    }

private:
    QString orExpression(QVariantList& params)
    {
        QString sql = andExpression(params);
        while (lex_.acceptKeyword("or"))
            sql = QStringLiteral("(%1 OR %2)").arg(sql, andExpression(params));
        return sql;
    }

    QString andExpression(QVariantList& params)
    {
        QString sql = notExpression(params);
        while (lex_.acceptKeyword("and"))
            sql = QStringLiteral("(%1 AND %2)").arg(sql, notExpression(params));
        return sql;
    }

    QString notExpression(QVariantList& params)
    {
        if (lex_.acceptKeyword("not"))
            return QStringLiteral("(NOT %1)").arg(notExpression(params));
        if (lex_.acceptSymbol("(")) {
            QString inner = orExpression(params);
            lex_.expectSymbol(")");
            return QStringLiteral("(%1)").arg(inner);
        }
        return comparison(params);
    }

    // A literal: a quoted text, a number (with its sign), True, False or Null.
    QVariant literal()
    {
        bool negative = false;
        if (lex_.acceptSymbol("-"))
            negative = true;
        const Token t = lex_.peek();
        if (t.kind == Token::String && !negative) {
            lex_.next();
            return QVariant(t.text);
        }
        if (t.kind == Token::Number) {
            lex_.next();
            bool ok = false;
            const qlonglong whole = t.text.toLongLong(&ok);
            if (ok)
                return QVariant(negative ? -whole : whole);
            const double real = t.text.toDouble(&ok);
            if (!ok)
                lex_.fail(QStringLiteral("un número"));
            return QVariant(negative ? -real : real);
        }
        if (!negative && lex_.acceptKeyword("true"))
            return QVariant(qlonglong(-1));
        if (!negative && lex_.acceptKeyword("false"))
            return QVariant(qlonglong(0));
        lex_.fail(QStringLiteral("un valor (un texto entre comillas, un número, True o False)"));
    }

    static QString asText(const QVariant& value)
    {
        return value.toString();
    }

    QString comparison(QVariantList& params)
    {
        const FieldDef& field = fieldReference();
        const QString column = Dialect::sqlName(field.name);

        if (lex_.acceptKeyword("is")) {
            const bool negated = lex_.acceptKeyword("not");
            lex_.expectKeyword("null");
            return QStringLiteral("%1 IS %2NULL").arg(column, negated ? QStringLiteral("NOT ") : QString());
        }
        bool negatedLike = false;
        if (lex_.isKeyword("not") && lex_.isKeyword("like", 1)) {
            lex_.next();
            negatedLike = true;
        }
        if (lex_.acceptKeyword("like")) {
            const QVariant pattern = literal();
            params << asText(pattern);
            return QStringLiteral("%1torvel_like(?, %2)")
                .arg(negatedLike ? QStringLiteral("NOT ") : QString(), column);
        }

        static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                           QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                           QStringLiteral(">=")};
        const Token op = lex_.peek();
        if (op.kind != Token::Symbol || !operators.contains(op.text))
            lex_.fail(QStringLiteral("un operador de comparación (=, <>, <, >, <=, >=, like)"));
        lex_.next();
        const QString sqlOp = op.text == QLatin1String("!=") ? QStringLiteral("<>") : op.text;
        const QVariant value = literal();

        if (field.kind == FieldKind::Number) {
            if (value.typeId() == QMetaType::QString) {
                bool ok = false;
                const qlonglong whole = value.toString().trimmed().toLongLong(&ok);
                params << (ok ? QVariant(whole) : value);
            } else {
                params << value;
            }
            return QStringLiteral("%1 %2 ?").arg(column, sqlOp);
        }

        // Text: letter case is ignored across Unicode. A value of plain
        // letters compares with NOCASE, which the indexes can serve.
        const QString text = asText(value);
        params << text;
        if ((sqlOp == QLatin1String("=") || sqlOp == QLatin1String("<>")) && isAscii(text))
            return QStringLiteral("%1 %2 ? COLLATE NOCASE").arg(column, sqlOp);
        return QStringLiteral("torvel_fold(%1) %2 torvel_fold(?)").arg(column, sqlOp);
    }

    Lexer& lex_;
    const TableDef& table_;
};

const TableDef& tableNamed(const QString& name, const QString& whole)
{
    const TableDef* table = Schema::findTable(name);
    if (!table)
        throw DataError(DataError::ObjectNotFound,
                        QStringLiteral("No existe la tabla o consulta '%1' (en «%2»).").arg(name, whole));
    return *table;
}

SourceQuery parseStatement(Lexer& lex)
{
    lex.expectKeyword("select");
    // SELECT * or SELECT table.*
    QString qualifier;
    if (!lex.acceptSymbol("*")) {
        const Token t = lex.next();
        if (t.kind != Token::Word)
            lex.fail(QStringLiteral("«*» o «tabla.*»"));
        qualifier = t.text;
        lex.expectSymbol(".");
        lex.expectSymbol("*");
    }
    lex.expectKeyword("from");
    const Token from = lex.next();
    if (from.kind != Token::Word)
        lex.fail(QStringLiteral("el nombre de una tabla"));
    const TableDef& table = tableNamed(from.text, lex.text());
    if (!qualifier.isEmpty() && !Schema::sameName(qualifier, table.name))
        throw DataError(DataError::ObjectNotFound,
                        QStringLiteral("La tabla '%1' no forma parte de «%2».").arg(qualifier, lex.text()));

    SourceQuery query;
    query.table = &table;
    ConditionParser conditions(lex, table);
    if (lex.acceptKeyword("where"))
        query.where = conditions.parse();

    QStringList order;
    if (lex.acceptKeyword("order")) {
        lex.expectKeyword("by");
        do {
            const FieldDef& field = conditions.fieldReference();
            QString direction = QStringLiteral("ASC");
            if (lex.acceptKeyword("desc"))
                direction = QStringLiteral("DESC");
            else
                lex.acceptKeyword("asc");
            order << QStringLiteral("%1%2 %3")
                         .arg(Dialect::sqlName(field.name),
                              field.isText() ? QStringLiteral(" COLLATE NOCASE") : QString(), direction);
        } while (lex.acceptSymbol(","));
    }
    order << Dialect::rowKey(table);
    query.orderBy = order.join(QStringLiteral(", "));
    lex.acceptSymbol(";");
    if (lex.peek().kind != Token::End)
        lex.fail(QStringLiteral("el final de la instrucción"));
    return query;
}

} // namespace

namespace Dialect {

QString sqlName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString rowKey(const TableDef& table)
{
    return table.keyField.isEmpty() ? QStringLiteral("rowid") : sqlName(table.keyField);
}

SourceQuery parseSource(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw DataError(DataError::SyntaxError, QStringLiteral("No se ha indicado el origen de los registros."));
    Lexer lex(trimmed);
    if (lex.isKeyword("select"))
        return parseStatement(lex);

    const Token name = lex.next();
    if (name.kind != Token::Word || lex.peek().kind != Token::End)
        throw DataError(DataError::SyntaxError,
                        QStringLiteral("«%1» no es el nombre de una tabla o consulta ni una instrucción SELECT.")
                            .arg(trimmed));
    if (const QueryDef* query = Schema::findQuery(name.text)) {
        Lexer inner(query->statement);
        return parseStatement(inner);
    }
    SourceQuery query;
    query.table = &tableNamed(name.text, trimmed);
    query.orderBy = rowKey(*query.table);
    return query;
}

SqlPart parseCriterion(const QString& text, const TableDef& table)
{
    if (text.trimmed().isEmpty())
        throw DataError(DataError::SyntaxError, QStringLiteral("El criterio de búsqueda está vacío."));
    Lexer lex(text);
    ConditionParser parser(lex, table);
    SqlPart part = parser.parse();
    if (lex.peek().kind != Token::End)
        lex.fail(QStringLiteral("el final del criterio"));
    return part;
}

} // namespace Dialect
} // namespace torvel
