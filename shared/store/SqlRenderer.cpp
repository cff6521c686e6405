/*
 * Turns Condition trees and SourceTree orderings into SQL text through a SqlFlavour, which decides
 * quoting, text folding and the row key. ConditionWriter walks a condition depth first and returns
 * each node's text with its top kind, so the parent can decide whether to bracket it. Values go to
 * a SqlValues, either as ? parameters collected in text order or, for a view, as literals.
 * condition, source, keysStatement and matchesStatement build parameterised parts, while view
 * builds a SELECT that stands on its own.
 */
#include "store/SqlRenderer.h"

#include "store/SqlFlavour.h"
#include "store/SqlValues.h"

#include <QStringList>

namespace torvel {

namespace {

// A rendered condition and what it is at its top.
struct Expression {
    // The kind lets operand() decide on brackets without parsing sql again.
    enum Kind { Comparison, Not, And, Or } kind = Comparison;
    QString sql;
};

QString operand(const Expression& e, Expression::Kind parent)
{
    // Brackets go only where precedence would regroup: an OR under AND gives "a AND (b OR c)", and
    // an AND or OR under NOT gives "NOT (a AND b)". An AND under OR and a chain of the same kind
    // stay bare, since "a OR b AND c" already groups as intended.
    const bool bracket = (parent == Expression::And && e.kind == Expression::Or)
        || (parent == Expression::Not && (e.kind == Expression::And || e.kind == Expression::Or));
    return bracket ? QLatin1Char('(') + e.sql + QLatin1Char(')') : e.sql;
}

QString sqlOperator(Condition::Operator op)
{
    switch (op) {
    case Condition::Equal:
        break;
    case Condition::NotEqual:
        return QStringLiteral("<>");
    case Condition::Less:
        return QStringLiteral("<");
    case Condition::Greater:
        return QStringLiteral(">");
    case Condition::LessOrEqual:
        return QStringLiteral("<=");
    case Condition::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    // Equal, and any value the switch does not list, ends here as "=".
    return QStringLiteral("=");
}

// Writes one condition, its values going into values in the order of the text.
class ConditionWriter {
public:
    ConditionWriter(const SqlFlavour& flavour, SqlValues& values) : flavour_(flavour), values_(values) {}

    Expression write(const Condition& c) const
    {
        switch (c.kind) {
        case Condition::Not:
            // Only the first operand of a Not is written.
            return {Expression::Not, QStringLiteral("NOT ") + operand(write(c.operands.front()), Expression::Not)};
        case Condition::And:
        case Condition::Or: {
            const auto kind = c.kind == Condition::And ? Expression::And : Expression::Or;
            QStringList parts;
            for (const Condition& term : c.operands)
                parts << operand(write(term), kind);
            // Operands are written left to right, so the values added to values_ follow the order
            // of their ? marks in the joined text.
            return {kind, parts.join(kind == Expression::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "))};
        }
        default:
            return {Expression::Comparison, comparison(c)};
        }
    }

private:
    QString comparison(const Condition& c) const
    {
        const QString column = flavour_.name(c.field->name);
        // IsNull and Like ignore c.op, and negated picks their NOT form.
        if (c.kind == Condition::IsNull)
            return column + (c.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        if (c.kind == Condition::Like) {
            const QString match = flavour_.like(column, c.value.toString(), values_);
            return c.negated ? QStringLiteral("NOT ") + match : match;
        }
        const QString op = sqlOperator(c.op);
        // Text fields go through the flavour's folded comparison, whose text may depend on the
        // value itself; other fields compare directly.
        if (c.field->isText())
            return flavour_.foldedComparison(column, op, c.value.toString(), values_);
        return flavour_.numberComparison(column, op, c.value, values_);
    }

    const SqlFlavour& flavour_;
    SqlValues& values_;
};

} // namespace

SqlPart SqlRenderer::condition(const Condition& condition) const
{
    // A default-constructed SqlValues collects parameters rather than literals, so part.params
    // lines up with the ? marks in part.sql.
    SqlValues values;
    SqlPart part;
    part.sql = ConditionWriter(flavour_, values).write(condition).sql;
    part.params = values.params();
    return part;
}

QString SqlRenderer::orderBy(const SourceTree& tree) const
{
    QStringList order;
    for (const SourceTree::Order& term : tree.order) {
        const QString column = flavour_.name(term.field->name);
        order << (term.field->isText() ? flavour_.textOrder(column) : column)
                + (term.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // The row key always comes last, with no ASC or DESC so it sorts ascending, and breaks ties so
    // equal sort values still come out in a fixed order. One descending text term on Anilla, with
    // SQLite and no key field, gives "Anilla" COLLATE NOCASE DESC, rowid.
    order << flavour_.rowKey(*tree.table);
    return order.join(QStringLiteral(", "));
}

SourceQuery SqlRenderer::source(const SourceTree& tree) const
{
    SourceQuery query;
    query.table = tree.table;
    // Without a where, query.where stays empty and keysStatement leaves out the WHERE clause.
    if (tree.where)
        query.where = condition(*tree.where);
    query.orderBy = orderBy(tree);
    return query;
}

QString SqlRenderer::keysStatement(const SourceQuery& query) const
{
    QString sql = QStringLiteral("SELECT ") + flavour_.rowKey(*query.table) + QStringLiteral(" FROM ")
        + flavour_.name(query.table->name);
    if (!query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query.where.sql;
    return sql + QStringLiteral(" ORDER BY ") + query.orderBy;
}

QString SqlRenderer::matchesStatement(const TableDef& table, const SqlPart& condition) const
{
    return QStringLiteral("SELECT ") + flavour_.rowKey(table) + QStringLiteral(" FROM ") + flavour_.name(table.name)
        + QStringLiteral(" WHERE ") + condition.sql;
}

QString SqlRenderer::view(const SourceTree& tree) const
{
    QString sql = QStringLiteral("SELECT * FROM ") + flavour_.name(tree.table->name);
    if (tree.where) {
        // Built with the flavour, this SqlValues writes values as literals into the text, because
        // a view's definition takes no parameters.
        SqlValues literals(flavour_);
        sql += QStringLiteral(" WHERE ") + ConditionWriter(flavour_, literals).write(*tree.where).sql;
    }
    return sql + QStringLiteral(" ORDER BY ") + orderBy(tree);
}

} // namespace torvel
