#include "store/Dialect.h"

#include "store/DataError.h"
#include "store/UserText.h"

#include <QList>

namespace torvel {

namespace {

struct Token {
    enum Kind { End, Word, Number, String, Symbol } kind = End;
    QString text;   // word or symbol as written; string without quotes
    qsizetype position = 0;
};

// The text of a message: what the user wrote, or the part of it around
// the place the message is about.
QString shown(const QString& text, qsizetype position = 0)
{
    return UserText::excerpt(text, position);
}

[[noreturn]] void syntaxError(const QString& description)
{
    throw DataError(DataError::SyntaxError, description);
}

// Splits the whole text into tokens in one pass.
class Lexer {
public:
    explicit Lexer(const QString& text) : text_(text)
    {
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // A quoted text; the quote inside is written twice.
                const QChar quote = c;
                QString value;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    const qsizetype next = text.indexOf(quote, j);
                    if (next < 0)
                        break;
                    value += QStringView(text).mid(j, next - j);
                    if (next + 1 < n && text[next + 1] == quote) {
                        value += quote;
                        j = next + 2;
                        continue;
                    }
                    j = next;
                    closed = true;
                    break;
                }
                if (!closed)
                    syntaxError(QStringLiteral("Falta la comilla que cierra el texto que empieza en la posición %1 de «%2».")
                                    .arg(QString::number(i + 1), shown(text, i)));
                tokens_.append({Token::String, value, i});
                i = j + 1;
            } else if (c == QLatin1Char('[')) {
                const qsizetype close = text.indexOf(QLatin1Char(']'), i);
                if (close < 0)
                    syntaxError(QStringLiteral("Falta el corchete que cierra el nombre en la posición %1 de «%2».")
                                    .arg(QString::number(i + 1), shown(text, i)));
                tokens_.append({Token::Word, text.mid(i + 1, close - i - 1), i});
                i = close + 1;
            } else if (c.isDigit()) {
                qsizetype j = i;
                while (j < n && (text[j].isDigit() || text[j] == QLatin1Char('.')))
                    ++j;
                tokens_.append({Token::Number, text.mid(i, j - i), i});
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                qsizetype j = i;
                while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                    ++j;
                tokens_.append({Token::Word, text.mid(i, j - i), i});
                i = j;
            } else {
                const QStringView two = QStringView(text).mid(i, 2);
                if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=") {
                    tokens_.append({Token::Symbol, two.toString(), i});
                    i += 2;
                } else if (QStringLiteral("().,*=<>;-").contains(c)) {
                    tokens_.append({Token::Symbol, QString(c), i});
                    ++i;
                } else {
                    const qsizetype width = c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
                    syntaxError(QStringLiteral("Carácter no válido «%1» en la posición %2 de «%3».")
                                    .arg(UserText::visible(text.mid(i, width)), QString::number(i + 1),
                                         shown(text, i)));
                }
            }
        }
        tokens_.append({Token::End, QString(), n});
    }

    const Token& peek(int ahead = 0) const
    {
        const qsizetype i = qMin(index_ + ahead, tokens_.size() - 1);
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
                                                   : QStringLiteral("«%1»").arg(shown(t.text));
        syntaxError(QStringLiteral("Error de sintaxis en «%1»: se esperaba %2 y se encontró %3 (posición %4).")
                        .arg(shown(text_, t.position), expected, found, QString::number(t.position + 1)));
    }
    // A limit of the dialect reached at the current token.
    [[noreturn]] void tooMuch(const QString& what) const
    {
        const Token& t = peek();
        syntaxError(QStringLiteral("Error de sintaxis en «%1»: %2 (posición %3).")
                        .arg(shown(text_, t.position), what, QString::number(t.position + 1)));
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
    qsizetype position() const { return peek().position; }

private:
    QString text_;
    QList<Token> tokens_;
    qsizetype index_ = 0;
};

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// A rendered condition and what it is at its top, so that brackets are
// written only where SQL's precedence needs them (NOT binds tighter than
// AND, AND tighter than OR) and chains of one operator stay flat.
struct Expression {
    enum Kind { Comparison, Not, And, Or } kind = Comparison;
    QString sql;
};

// Parses conditions over one table and renders them as SQL. The depth of
// brackets and "not" and the number of comparisons are bounded, so that
// neither this parser's recursion nor SQLite's parser and expression depth
// can be run out by a text, and every text accepted here prepares.
class ConditionParser {
public:
    ConditionParser(Lexer& lexer, const TableDef& table) : lex_(lexer), table_(table) {}

    SqlPart parse()
    {
        SqlPart part;
        part.sql = orExpression(0, part.params).sql;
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
                                QStringLiteral("La tabla '%1' no forma parte de «%2».")
                                    .arg(UserText::visible(first.text), shown(lex_.text(), first.position)));
            const Token second = lex_.next();
            if (second.kind != Token::Word)
                lex_.fail(QStringLiteral("un nombre de campo"));
            fieldName = second.text;
        }
        const FieldDef* field = table_.field(fieldName);
        if (!field)
            throw DataError(DataError::FieldNotFound, QStringLiteral("No existe el campo '%1' en la tabla %2.")
                                                          .arg(UserText::visible(fieldName), table_.name));
        return *field;
    }

private:
    static QString operand(const Expression& e, Expression::Kind parent)
    {
        const bool bracket = (parent == Expression::And && e.kind == Expression::Or)
            || (parent == Expression::Not && (e.kind == Expression::And || e.kind == Expression::Or));
        return bracket ? QLatin1Char('(') + e.sql + QLatin1Char(')') : e.sql;
    }

    // One or more terms joined by one operator; the terms are gathered and
    // joined once, so a long chain costs its length.
    template <typename Term>
    Expression chain(const char* keyword, Expression::Kind kind, const char* sqlOperator, Term term)
    {
        Expression first = term();
        if (!lex_.isKeyword(keyword))
            return first;
        QStringList parts{operand(first, kind)};
        while (lex_.acceptKeyword(keyword))
            parts << operand(term(), kind);
        return {kind, parts.join(QLatin1String(sqlOperator))};
    }

    Expression orExpression(int depth, QVariantList& params)
    {
        return chain("or", Expression::Or, " OR ", [&] { return andExpression(depth, params); });
    }

    Expression andExpression(int depth, QVariantList& params)
    {
        return chain("and", Expression::And, " AND ", [&] { return notExpression(depth, params); });
    }

    void deeper(int depth) const
    {
        if (depth >= Dialect::maxNesting)
            lex_.tooMuch(QStringLiteral("hay más de %1 paréntesis o «not» anidados").arg(Dialect::maxNesting));
    }

    Expression notExpression(int depth, QVariantList& params)
    {
        if (lex_.isKeyword("not")) {
            deeper(depth);
            lex_.next();
            const Expression inner = notExpression(depth + 1, params);
            return {Expression::Not, QStringLiteral("NOT ") + operand(inner, Expression::Not)};
        }
        if (lex_.isSymbol("(")) {
            deeper(depth);
            lex_.next();
            Expression inner = orExpression(depth + 1, params);
            lex_.expectSymbol(")");
            return inner;
        }
        return {Expression::Comparison, comparison(params)};
    }

    // A literal: a quoted text, a number (with its sign), True or False.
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
            bool ok = false;
            const qlonglong whole = t.text.toLongLong(&ok);
            if (ok) {
                lex_.next();
                return QVariant(negative ? -whole : whole);
            }
            const double real = t.text.toDouble(&ok);
            if (!ok)
                lex_.fail(QStringLiteral("un número"));
            lex_.next();
            return QVariant(negative ? -real : real);
        }
        if (!negative && lex_.acceptKeyword("true"))
            return QVariant(qlonglong(-1));
        if (!negative && lex_.acceptKeyword("false"))
            return QVariant(qlonglong(0));
        lex_.fail(QStringLiteral("un valor (un texto entre comillas, un número, True o False)"));
    }

    QString comparison(QVariantList& params)
    {
        if (++comparisons_ > Dialect::maxConditions)
            lex_.tooMuch(QStringLiteral("tiene más de %1 condiciones").arg(Dialect::maxConditions));
        const FieldDef& field = fieldReference();
        const QString column = Dialect::sqlName(field.name);

        if (lex_.acceptKeyword("is")) {
            const bool negated = lex_.acceptKeyword("not");
            lex_.expectKeyword("null");
            return column + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        }
        bool negatedLike = false;
        if (lex_.isKeyword("not") && lex_.isKeyword("like", 1)) {
            lex_.next();
            negatedLike = true;
        }
        if (lex_.acceptKeyword("like")) {
            params << literal().toString();
            return (negatedLike ? QStringLiteral("NOT torvel_like(?, ") : QStringLiteral("torvel_like(?, ")) + column
                + QLatin1Char(')');
        }

        const Token op = lex_.peek();
        static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                           QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                           QStringLiteral(">=")};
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
            return column + QLatin1Char(' ') + sqlOp + QStringLiteral(" ?");
        }

        // Text: letter case is ignored across Unicode. A value of plain
        // letters compares with NOCASE, which the indexes can serve.
        const QString text = value.toString();
        params << text;
        if ((sqlOp == QLatin1String("=") || sqlOp == QLatin1String("<>")) && isAscii(text))
            return column + QLatin1Char(' ') + sqlOp + QStringLiteral(" ? COLLATE NOCASE");
        return QStringLiteral("torvel_fold(") + column + QStringLiteral(") ") + sqlOp
            + QStringLiteral(" torvel_fold(?)");
    }

    Lexer& lex_;
    const TableDef& table_;
    int comparisons_ = 0;
};

const TableDef& tableNamed(const Token& name, const QString& whole)
{
    const TableDef* table = Schema::findTable(name.text);
    if (!table)
        throw DataError(DataError::ObjectNotFound, QStringLiteral("No existe la tabla o consulta '%1' (en «%2»).")
                                                       .arg(UserText::visible(name.text), shown(whole, name.position)));
    return *table;
}

SourceQuery parseStatement(Lexer& lex)
{
    lex.expectKeyword("select");
    // SELECT * or SELECT table.*
    Token qualifier;
    if (!lex.acceptSymbol("*")) {
        qualifier = lex.next();
        if (qualifier.kind != Token::Word)
            lex.fail(QStringLiteral("«*» o «tabla.*»"));
        lex.expectSymbol(".");
        lex.expectSymbol("*");
    }
    lex.expectKeyword("from");
    if (lex.peek().kind != Token::Word)
        lex.fail(QStringLiteral("el nombre de una tabla"));
    const TableDef& table = tableNamed(lex.next(), lex.text());
    if (qualifier.kind == Token::Word && !Schema::sameName(qualifier.text, table.name))
        throw DataError(DataError::ObjectNotFound, QStringLiteral("La tabla '%1' no forma parte de «%2».")
                                                       .arg(UserText::visible(qualifier.text),
                                                            shown(lex.text(), qualifier.position)));

    SourceQuery query;
    query.table = &table;
    ConditionParser conditions(lex, table);
    if (lex.acceptKeyword("where"))
        query.where = conditions.parse();

    QStringList order;
    if (lex.acceptKeyword("order")) {
        lex.expectKeyword("by");
        do {
            if (order.size() == Dialect::maxOrderFields)
                lex.tooMuch(QStringLiteral("se ordena por más de %1 campos").arg(Dialect::maxOrderFields));
            const FieldDef& field = conditions.fieldReference();
            QString direction = QStringLiteral(" ASC");
            if (lex.acceptKeyword("desc"))
                direction = QStringLiteral(" DESC");
            else
                lex.acceptKeyword("asc");
            order << Dialect::sqlName(field.name) + (field.isText() ? QStringLiteral(" COLLATE NOCASE") : QString())
                    + direction;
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
    if (text.trimmed().isEmpty())
        syntaxError(QStringLiteral("No se ha indicado el origen de los registros."));
    Lexer lex(text);
    if (lex.isKeyword("select"))
        return parseStatement(lex);

    const Token name = lex.next();
    if (name.kind != Token::Word || lex.peek().kind != Token::End)
        syntaxError(QStringLiteral("«%1» no es el nombre de una tabla o consulta ni una instrucción SELECT.")
                        .arg(shown(text.trimmed())));
    if (const QueryDef* query = Schema::findQuery(name.text)) {
        Lexer inner(query->statement);
        return parseStatement(inner);
    }
    SourceQuery query;
    query.table = &tableNamed(name, text);
    query.orderBy = rowKey(*query.table);
    return query;
}

SqlPart parseCriterion(const QString& text, const TableDef& table)
{
    if (text.trimmed().isEmpty())
        syntaxError(QStringLiteral("El criterio de búsqueda está vacío."));
    Lexer lex(text);
    ConditionParser parser(lex, table);
    SqlPart part = parser.parse();
    if (lex.peek().kind != Token::End)
        lex.fail(QStringLiteral("el final del criterio"));
    return part;
}

QString keysStatement(const SourceQuery& query)
{
    QString sql = QStringLiteral("SELECT ") + rowKey(*query.table) + QStringLiteral(" FROM ")
        + sqlName(query.table->name);
    if (!query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query.where.sql;
    return sql + QStringLiteral(" ORDER BY ") + query.orderBy;
}

QString matchesStatement(const TableDef& table, const SqlPart& condition)
{
    return QStringLiteral("SELECT ") + rowKey(table) + QStringLiteral(" FROM ") + sqlName(table.name)
        + QStringLiteral(" WHERE ") + condition.sql;
}

} // namespace Dialect
} // namespace torvel
