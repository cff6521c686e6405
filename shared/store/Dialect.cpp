/*
 * Parses the suite's small SQL dialect into trees: a record source (a table name, a saved query's
 * name, or SELECT * or SELECT table.* FROM one table with an optional WHERE and ORDER BY) or a
 * bare search criterion over one table. Lexer turns the whole text into tokens up front, ending
 * with an End token that peek() and next() never move past; parseStatement and ConditionParser
 * then read those tokens with at most two tokens of lookahead. In conditions, or binds loosest,
 * then and, then not, and each run of one operator is flattened into a single node. Every failure
 * throws DataError, SyntaxError for bad text and ObjectNotFound or FieldNotFound for unknown
 * names, with an excerpt of the text and a position counted from one.
 */
#include "store/Dialect.h"

#include "store/DataError.h"
#include "domain/UserText.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace torvel {

namespace {

// position is the token's 0-based index in the text, and messages add one to it; the End token's
// position is the text's length.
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
                // A quoted text; the quote inside is written twice. An
                // empty text is a text too, never a missing value.
                const QChar quote = c;
                // An empty literal is an empty but non-null QString, unlike QString(), so '' stays
                // a text value.
                QString value = QStringLiteral("");
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    // Each pass copies up to the next quote; a doubled quote adds one quote and
                    // goes on after both, so 'it''s' yields it's.
                    const qsizetype next = text.indexOf(quote, j);
                    if (next < 0)
                        break;
                    value += QStringView(text).mid(j, next - j);
                    if (next + 1 < n && text[next + 1] == quote) {
                        value += quote;
                        j = next + 2;
                        continue;
                    }
                    // j is left on the closing quote, so i = j + 1 resumes right after it.
                    j = next;
                    closed = true;
                    break;
                }
                // Also reached when the text's last character is a lone opening quote.
                if (!closed)
                    syntaxError(QStringLiteral("Falta la comilla que cierra el texto que empieza en la posición %1 de «%2».")
                                    .arg(QString::number(i + 1), shown(text, i)));
                tokens_.append({Token::String, value, i});
                i = j + 1;
            } else if (c == QLatin1Char('[')) {
                // Everything up to the first ] is the name, spaces included, and it becomes a Word
                // token without the brackets; no ] can be written inside one.
                const qsizetype close = text.indexOf(QLatin1Char(']'), i);
                if (close < 0)
                    syntaxError(QStringLiteral("Falta el corchete que cierra el nombre en la posición %1 de «%2».")
                                    .arg(QString::number(i + 1), shown(text, i)));
                tokens_.append({Token::Word, text.mid(i + 1, close - i - 1), i});
                i = close + 1;
            } else if (c.isDigit()) {
                // A number is any run of digits and dots, so 1.2.3 is a single Number token that
                // literal() later refuses; a sign is lexed as a separate - symbol.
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
                // Two-character operators are tried first, so <= is never split into < and =.
                const QStringView two = QStringView(text).mid(i, 2);
                if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=") {
                    tokens_.append({Token::Symbol, two.toString(), i});
                    i += 2;
                } else if (QStringLiteral("().,*=<>;-").contains(c)) {
                    tokens_.append({Token::Symbol, QString(c), i});
                    ++i;
                } else {
                    // A character outside the Basic Multilingual Plane takes two UTF-16 units;
                    // width keeps both halves of the pair in the message instead of half of one.
                    const qsizetype width = c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
                    syntaxError(QStringLiteral("Carácter no válido «%1» en la posición %2 de «%3».")
                                    .arg(UserText::visible(text.mid(i, width)), QString::number(i + 1),
                                         shown(text, i)));
                }
            }
        }
        // This End token makes tokens_ never empty, which the clamping in peek() relies on.
        tokens_.append({Token::End, QString(), n});
    }

    const Token& peek(int ahead = 0) const
    {
        // Looking past the end clamps to the last token, End, so lookahead never reads out of
        // range.
        const qsizetype i = qMin(index_ + ahead, tokens_.size() - 1);
        return tokens_.at(i);
    }
    Token next()
    {
        Token t = peek();
        // At End, index_ stays put, so every further next() returns End again.
        if (index_ < tokens_.size() - 1)
            ++index_;
        return t;
    }
    bool isKeyword(const char* word, int ahead = 0) const
    {
        const Token& t = peek(ahead);
        // Keywords match only Word tokens, in any letter case; a quoted 'select' is a String and
        // never a keyword.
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
    // The message names what was expected and the token found, with an excerpt around that token's
    // position.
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

// Parses conditions over one table into a tree. The depth of brackets and
// "not" and the number of comparisons are bounded, so that neither this
// parser's recursion nor an engine's parser and expression depth can be run
// out by a text.
class ConditionParser {
public:
    ConditionParser(Lexer& lexer, const TableDef& table) : lex_(lexer), table_(table) {}

    Condition parse() { return orExpression(0); }

    // Reads field or table.field; the qualifier must name this parser's own table under
    // Schema::sameName, and the field is looked up through table_.field().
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
    // One or more terms joined by one operator, kept as one node.
    template <typename Term>
    Condition chain(const char* keyword, Condition::Kind kind, Term term)
    {
        // With no keyword after the first term, that term is returned as it is, so a lone
        // comparison is never wrapped; a or b or c becomes one Or node with three operands, not
        // nested pairs.
        Condition first = term();
        if (!lex_.isKeyword(keyword))
            return first;
        Condition joined;
        joined.kind = kind;
        joined.operands.push_back(std::move(first));
        while (lex_.acceptKeyword(keyword))
            joined.operands.push_back(term());
        return joined;
    }

    // Each operand of or is a whole and-chain, so a or b and c parses as a or (b and c).
    Condition orExpression(int depth)
    {
        return chain("or", Condition::Or, [&] { return andExpression(depth); });
    }

    Condition andExpression(int depth)
    {
        return chain("and", Condition::And, [&] { return notExpression(depth); });
    }

    // depth counts enclosing brackets and nots together; the check runs before the token is taken,
    // so the error points at the bracket or not that goes one level too far.
    void deeper(int depth) const
    {
        if (depth >= Dialect::maxNesting)
            lex_.tooMuch(QStringLiteral("hay más de %1 paréntesis o «not» anidados").arg(Dialect::maxNesting));
    }

    Condition notExpression(int depth)
    {
        // not takes a single notExpression, not an and-chain: not a = 1 and b = 2 means (not a =
        // 1) and b = 2.
        if (lex_.isKeyword("not")) {
            deeper(depth);
            lex_.next();
            Condition negation;
            negation.kind = Condition::Not;
            negation.operands.push_back(notExpression(depth + 1));
            return negation;
        }
        // A bracket restarts at orExpression one level deeper, so the whole grammar is allowed
        // again inside it.
        if (lex_.isSymbol("(")) {
            deeper(depth);
            lex_.next();
            Condition inner = orExpression(depth + 1);
            lex_.expectSymbol(")");
            return inner;
        }
        return comparison();
    }

    // A literal: a quoted text, a number (with its sign), True or False.
    QVariant literal()
    {
        // The minus sign is taken only before a number; -'x', -True and -False fall through to the
        // error.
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
            // Whole numbers are tried first, so 10 stays an integer, and only 1.5 or a whole
            // number too big for 64 bits becomes a double.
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
        // True is stored as the integer -1 and False as 0, not as booleans.
        if (!negative && lex_.acceptKeyword("true"))
            return QVariant(qlonglong(-1));
        if (!negative && lex_.acceptKeyword("false"))
            return QVariant(qlonglong(0));
        lex_.fail(QStringLiteral("un valor (un texto entre comillas, un número, True o False)"));
    }

    Condition comparison()
    {
        // The count covers every comparison of one parse, however deeply nested, and is checked
        // before the comparison is read; ORDER BY fields do not count.
        if (++comparisons_ > Dialect::maxConditions)
            lex_.tooMuch(QStringLiteral("tiene más de %1 condiciones").arg(Dialect::maxConditions));
        Condition c;
        c.field = &fieldReference();

        // IS NULL and IS NOT NULL take no value; negated marks the NOT form.
        if (lex_.acceptKeyword("is")) {
            c.kind = Condition::IsNull;
            c.negated = lex_.acceptKeyword("not");
            lex_.expectKeyword("null");
            return c;
        }
        // NOT LIKE needs two tokens of lookahead; a not followed by anything else is left in place
        // and fails the operator check below.
        if (lex_.isKeyword("not") && lex_.isKeyword("like", 1)) {
            lex_.next();
            c.negated = true;
        }
        if (lex_.acceptKeyword("like")) {
            c.kind = Condition::Like;
            // A like pattern is whatever literal gives, turned to text, so like 5 uses the pattern
            // 5 and like True uses -1.
            c.value = literal().toString();
            return c;
        }

        // <> and != both give NotEqual; because the lexer already made <= and >= single tokens,
        // comparing whole token texts finds the operator.
        static const QList<std::pair<QString, Condition::Operator>> operators{
            {QStringLiteral("="), Condition::Equal},        {QStringLiteral("<>"), Condition::NotEqual},
            {QStringLiteral("!="), Condition::NotEqual},    {QStringLiteral("<"), Condition::Less},
            {QStringLiteral(">"), Condition::Greater},      {QStringLiteral("<="), Condition::LessOrEqual},
            {QStringLiteral(">="), Condition::GreaterOrEqual}};
        const Token op = lex_.peek();
        const auto found = std::find_if(operators.cbegin(), operators.cend(),
                                        [&](const auto& known) { return known.first == op.text; });
        // The kind is checked because the search compares text only: a quoted '=' is a String
        // whose text is = and must not pass as an operator.
        if (op.kind != Token::Symbol || found == operators.cend())
            lex_.fail(QStringLiteral("un operador de comparación (=, <>, <, >, <=, >=, like)"));
        lex_.next();
        c.kind = Condition::Compare;
        c.op = found->second;
        const QVariant value = literal();

        // A text field always compares with text, so = 5 on a text field compares with the text 5.
        if (c.field->isText()) {
            c.value = value.toString();
        } else if (value.typeId() == QMetaType::QString) {
            // A number field compared with a text of a whole number takes the number.
            bool ok = false;
            // '  12 ' becomes the integer 12 after trimming; '12a' or '1.5' fails toLongLong and
            // stays a text.
            const qlonglong whole = value.toString().trimmed().toLongLong(&ok);
            c.value = ok ? QVariant(whole) : value;
        } else {
            c.value = value;
        }
        return c;
    }

    Lexer& lex_;
    const TableDef& table_;
    int comparisons_ = 0;
};

// Only the schema's tables are looked up here, so a saved query named after FROM is refused.
const TableDef& tableNamed(const Token& name, const QString& whole)
{
    const TableDef* table = Schema::findTable(name.text);
    if (!table)
        throw DataError(DataError::ObjectNotFound, QStringLiteral("No existe la tabla o consulta '%1' (en «%2»).")
                                                       .arg(UserText::visible(name.text), shown(whole, name.position)));
    return *table;
}

SourceTree parseStatement(Lexer& lex)
{
    // The statement's shape is fixed: SELECT, then * or table.*, FROM one table, then WHERE and
    // ORDER BY, each optional, in that order.
    lex.expectKeyword("select");
    // SELECT * or SELECT table.*
    Token qualifier;
    // qualifier keeps its default End kind for SELECT *, so a Word kind later means the table.*
    // form was used.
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
    // The qualifier can be checked only once the table after FROM is known.
    if (qualifier.kind == Token::Word && !Schema::sameName(qualifier.text, table.name))
        throw DataError(DataError::ObjectNotFound, QStringLiteral("La tabla '%1' no forma parte de «%2».")
                                                       .arg(UserText::visible(qualifier.text),
                                                            shown(lex.text(), qualifier.position)));

    SourceTree tree;
    tree.table = &table;
    // One ConditionParser serves both WHERE and ORDER BY, so field references in both are checked
    // against the same table.
    ConditionParser conditions(lex, table);
    if (lex.acceptKeyword("where"))
        tree.where = conditions.parse();

    if (lex.acceptKeyword("order")) {
        lex.expectKeyword("by");
        do {
            // The check comes before each field, so exactly maxOrderFields fields pass and the one
            // after fails at itself.
            if (tree.order.size() == Dialect::maxOrderFields)
                lex.tooMuch(QStringLiteral("se ordena por más de %1 campos").arg(Dialect::maxOrderFields));
            SourceTree::Order term;
            term.field = &conditions.fieldReference();
            // asc is optional, and ascending is the default.
            if (lex.acceptKeyword("desc"))
                term.descending = true;
            else
                lex.acceptKeyword("asc");
            tree.order << term;
        } while (lex.acceptSymbol(","));
    }
    // One trailing semicolon is allowed; anything after it, a second one included, fails.
    lex.acceptSymbol(";");
    if (lex.peek().kind != Token::End)
        lex.fail(QStringLiteral("el final de la instrucción"));
    return tree;
}

} // namespace

namespace Dialect {

SourceTree parseSource(const QString& text)
{
    // Blank or whitespace-only text is refused before lexing, with its own message.
    if (text.trimmed().isEmpty())
        syntaxError(QStringLiteral("No se ha indicado el origen de los registros."));
    Lexer lex(text);
    // A text starting with select is a statement; anything else must be exactly one word naming a
    // saved query or a table.
    if (lex.isKeyword("select"))
        return parseStatement(lex);

    const Token name = lex.next();
    // A bracketed name is a single Word token, so [Some Table] passes, while two bare words fail
    // here.
    if (name.kind != Token::Word || lex.peek().kind != Token::End)
        syntaxError(QStringLiteral("«%1» no es el nombre de una tabla o consulta ni una instrucción SELECT.")
                        .arg(shown(text.trimmed())));
    // Queries are looked up before tables, so a query sharing a table's name is the one used; its
    // stored statement is parsed with its own lexer, so errors quote the query's text, not the
    // name given.
    if (const QueryDef* query = Schema::findQuery(name.text)) {
        Lexer inner(query->statement);
        return parseStatement(inner);
    }
    // A bare table name gives a tree with no condition and no order.
    SourceTree tree;
    tree.table = &tableNamed(name, text);
    return tree;
}

Condition parseCriterion(const QString& text, const TableDef& table)
{
    // Without this check an empty criterion would fail with a message expecting a field name.
    if (text.trimmed().isEmpty())
        syntaxError(QStringLiteral("El criterio de búsqueda está vacío."));
    Lexer lex(text);
    ConditionParser parser(lex, table);
    Condition condition = parser.parse();
    // Unlike a statement, a criterion takes no trailing semicolon: anything left after the
    // condition fails.
    if (lex.peek().kind != Token::End)
        lex.fail(QStringLiteral("el final del criterio"));
    return condition;
}

} // namespace Dialect
} // namespace torvel
