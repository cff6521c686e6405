#include "store/sqlite/SqliteFunctions.h"

#include <QString>
#include <sqlite3.h>

namespace torvel::SqliteFunctions {

namespace {

QString argText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray folded = argText(argv[0]).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// Matches a pattern of the suite's "like": "*" any run, "?" one character,
// "#" one digit, "[abc]" / "[!abc]" / "[a-z]" one of a set; letter case is
// folded on both sides beforehand.
bool matchSet(const QString& p, int& pi, QChar c)
{
    // p[pi] == '['
    int i = pi + 1;
    bool negate = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    const int start = i;
    while (i < p.size() && (p[i] != QLatin1Char(']') || i == start)) {
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            if (c >= p[i] && c <= p[i + 2])
                found = true;
            i += 3;
        } else {
            if (c == p[i])
                found = true;
            ++i;
        }
    }
    if (i >= p.size()) { // no closing bracket: a literal '['
        pi += 1;
        return c == QLatin1Char('[');
    }
    pi = i + 1;
    return found != negate;
}

bool wildcardMatch(const QString& p, const QString& s)
{
    int pi = 0, si = 0;
    int starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            starP = ++pi;
            starS = si;
            continue;
        }
        if (pi < p.size()) {
            const QChar pc = p[pi];
            const QChar sc = s[si];
            int next = pi + 1;
            bool ok;
            if (pc == QLatin1Char('?'))
                ok = true;
            else if (pc == QLatin1Char('#'))
                ok = sc.isDigit();
            else if (pc == QLatin1Char('[')) {
                next = pi;
                ok = matchSet(p, next, sc);
            } else
                ok = pc == sc;
            if (ok) {
                pi = next;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

// A stored text with its letter case folded, written into buffer so that
// row after row reuses one allocation. ASCII text, most of what breeders
// type, is folded byte by byte: for it, folding is taking A-Z to a-z.
const QString& foldedInto(QString& buffer, sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    buffer.resize(size);
    QChar* out = buffer.data();
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x80) {
            buffer = QString::fromUtf8(reinterpret_cast<const char*>(text), size).toCaseFolded();
            return buffer;
        }
        out[i] = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return buffer;
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The folded pattern is kept with the statement between rows.
    auto* pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new QString(argText(argv[0]).toCaseFolded());
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<QString*>(p); });
        pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    thread_local QString value;
    sqlite3_result_int(ctx, wildcardMatch(*pattern, foldedInto(value, argv[1])) ? 1 : 0);
}

} // namespace

void registerOn(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "torvel_fold", 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "torvel_like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
}

} // namespace torvel::SqliteFunctions
