/*
 * Reads a PDF back through the poppler command-line tools, each run to completion with its
 * standard output parsed: pdftotext for text, pdfinfo for named fields, pdffonts for the font
 * table.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <cmath>

namespace torvel::test::PdfText {

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A run that exceeds a minute, crashes or exits non-zero gives an empty string, the same as a
    // tool that printed nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString info(const QString& path, const QString& field)
{
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    // The multiline option anchors the pattern at each line, so "Pages: 3" yields "3".
    const QRegularExpression line(QStringLiteral("^") + field + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(out);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

QString text(const QString& path, int page)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // A page below 1 reads the whole document; otherwise the first and last page are the same
    // page.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // "-" sends the text to standard output, where run collects it.
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

QString textIn(const QString& path, int page, const QRectF& mm)
{
    // At 72 dpi a pixel is a point.
    const auto pt = [](double v) { return QString::number(int(std::lround(v * 72 / 25.4))); };
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), QStringLiteral("-x"), pt(mm.left()),
                QStringLiteral("-y"), pt(mm.top()), QStringLiteral("-W"), pt(mm.width()), QStringLiteral("-H"),
                pt(mm.height()), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
        .trimmed();
}

int pages(const QString& path)
{
    bool ok = false;
    const int n = info(path, QStringLiteral("Pages")).toInt(&ok);
    // -1 when the field is missing or not a number, which includes pdfinfo having failed.
    return ok ? n : -1;
}

QString pageSize(const QString& path)
{
    return info(path, QStringLiteral("Page size"));
}

QStringList fontsNotEmbedded(const QString& path, int* used)
{
    // name type encoding emb sub uni object ID; the name may hold no blank,
    // the type may: read the three flags from the end.
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList missing;
    int count = 0;
    // The first two lines are pdffonts's heading and rule; lines with fewer than six fields are
    // skipped.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 6)
            continue;
        ++count;
        // The object reference at the end takes two fields, so emb sits fifth from the end: in "F
        // TrueType WinAnsi yes no yes 12 0" it is the "yes" at index 3.
        if (f.at(f.size() - 5) != QLatin1String("yes"))
            missing << f.first();
    }
    if (used)
        *used = count;
    return missing;
}

} // namespace torvel::test::PdfText
