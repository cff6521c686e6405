/*
 * Builds the landscape season sheet as a PagedTable. The constructor sets the thirteen columns,
 * then llenar adds one row per pair, one totals row, a heading and a closing drawn by lambdas, and
 * the foot note, so the table is complete before tabla() or render is called. render only hands
 * the device to the table, which splits the rows over pages and repeats the heading and column
 * heads on each.
 */
#include "print/HojaTemporada.h"

#include "domain/Consanguinidad.h"
#include "print/PageCanvas.h"
#include "print/Textos.h"

#include <QLocale>

namespace torvel {

namespace {

const QColor gris(95, 95, 95);

QColor color(const Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// An absent cage or pair number gives an empty cell, not a zero.
QString jaulaOPareja(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QString();
}

// The identity is the cell's text (empty when the identity is empty) and the trimmed variety is
// its detail line. Any detail makes PagedTable use its two-line height, so every row of the sheet
// is two lines tall once one bird has a variety.
PagedTable::Cell ave(const Pareja::Ave& a)
{
    const Identidad id = a.identidad();
    return {id.vacia() ? QString() : id.texto(), a.variedad.trimmed(), QColor(), false};
}

// A dash when the pair has no coefficient to show.
QString coeficiente(const CriaDePareja& cria)
{
    if (const std::optional<double> f = cria.coeficiente())
        return Consanguinidad::percentText(*f);
    return QStringLiteral("—");
}

// The grades from best to worst, with the quotient that gives each.
const int kCocientes[] = {4, 3, 2, 1, 0};

} // namespace

// The weights share out the width: they sum to 20.15, so on a 273 mm area (landscape A4 less two
// 12 mm margins) Macho gets 273 × 3.6 / 20.15 ≈ 48.8 mm.
HojaTemporada::HojaTemporada(Temporada temporada, QDate emitida)
    : temporada_(std::move(temporada)), emitida_(emitida),
      tabla_({
          {QStringLiteral("Jaula"), 0.9, Qt::AlignRight},
          {QStringLiteral("Pareja"), 0.95, Qt::AlignRight},
          {QStringLiteral("Macho"), 3.6, Qt::AlignLeft},
          {QStringLiteral("Hembra"), 3.6, Qt::AlignLeft},
          {QStringLiteral("F cría"), 1.3, Qt::AlignRight},
          {QStringLiteral("Puestas"), 1.1, Qt::AlignRight},
          {QStringLiteral("Huevos"), 1.1, Qt::AlignRight},
          {QStringLiteral("Hueros"), 1.1, Qt::AlignRight},
          {QStringLiteral("Nacidos"), 1.2, Qt::AlignRight},
          {QStringLiteral("Bajas"), 1.0, Qt::AlignRight},
          {QStringLiteral("Pájaros"), 1.2, Qt::AlignRight},
          {QStringLiteral("Anillas"), 1.1, Qt::AlignRight},
          {QStringLiteral("Calificación"), 2.0, Qt::AlignHCenter},
      })
{
    llenar();
}

QString HojaTemporada::title() const
{
    return QStringLiteral("Hoja de la temporada %1 (%2, %3)")
        .arg(temporada_.sesion.anyo, temporada_.sesion.aviario, temporada_.sesion.criador);
}

// Only the year goes into the name, and it goes through fileNamePart, so a "/" in it cannot make a
// folder.
QString HojaTemporada::fileName() const
{
    return QStringLiteral("temporada-") + fileNamePart(temporada_.sesion.anyo) + QStringLiteral(".pdf");
}

void HojaTemporada::llenar()
{
    for (const ParejaDeTemporada& p : std::as_const(temporada_.parejas)) {
        const Puestas::Totales& t = p.totales;
        // Clutch totals are kept as the register's text, trimmed. Anillas shows how many rings are
        // in the list. The grade cell is bold on the grade's own colour.
        tabla_.addRow({
            {jaulaOPareja(p.pareja.jaula)},
            {jaulaOPareja(p.pareja.pareja)},
            ave(p.pareja.macho),
            ave(p.pareja.hembra),
            {coeficiente(p.cria)},
            {QString::number(t.puestas)},
            {t.huevos.trimmed()},
            {t.hueros.trimmed()},
            {t.nacidos.trimmed()},
            {t.bajas.trimmed()},
            {t.pajaros.trimmed()},
            {QString::number(t.anillas.size())},
            {t.calificacion.texto, QString(), color(t.calificacion.fondo), true},
        });
    }

    // Totals come from Temporada::suma as numbers. The pair count sits in the Hembra column,
    // singular for one pair.
    const Temporada::Suma s = temporada_.suma();
    tabla_.addTotal({
        {},
        {},
        {QStringLiteral("Totales de la temporada")},
        {s.parejas == 1 ? QStringLiteral("1 pareja") : QStringLiteral("%1 parejas").arg(s.parejas)},
        {},
        {QString::number(s.puestas)},
        {QString::number(s.cuentas.huevos)},
        {QString::number(s.cuentas.hueros)},
        {QString::number(s.cuentas.nacidos)},
        {QString::number(s.cuentas.bajas)},
        {QString::number(s.cuentas.pajaros)},
        {QString::number(s.anillas)},
        {},
    });

    // Both lambdas capture this copy by value, so they hold their own data and do not point into
    // this object, which may be copied or moved after construction.
    const Temporada temporada = temporada_;
    tabla_.setHeading(17, [temporada](PageCanvas& c, const QRectF& area) {
        const double w = area.width();
        // The title takes the left 60% and the aviary the right 60%, right-aligned. The two
        // overlap in the middle fifth, and each is cut only at its own rectangle's width.
        c.text(QRectF(0, 0, w * 0.6, 8), QStringLiteral("Hoja de la temporada ") + temporada.sesion.anyo,
               PageCanvas::font(15, true));
        c.text(QRectF(w * 0.4, 0, w * 0.6, 8), QStringLiteral("Aviario: ") + temporada.sesion.aviario,
               PageCanvas::font(10.5, true), Qt::AlignRight | Qt::AlignVCenter);
        c.text(QRectF(0, 8, w * 0.7, 6),
               QStringLiteral("Criador: ") + Textos::criador(temporada.criador, temporada.sesion.criador),
               PageCanvas::font(10));
        const int n = int(temporada.parejas.size());
        c.text(QRectF(w * 0.6, 8, w * 0.4, 6), n == 1 ? QStringLiteral("1 pareja") : QStringLiteral("%1 parejas").arg(n),
               PageCanvas::font(9), Qt::AlignRight | Qt::AlignVCenter, gris);
    });

    tabla_.setClosing(16, [temporada](PageCanvas& c, const QRectF& area) {
        double x = 0;
        const double top = area.top() + 3;
        const QFont etiqueta = PageCanvas::font(8.5, true);
        const QFont texto = PageCanvas::font(8.5);
        const QString titulo = QStringLiteral("Calificaciones:");
        c.text(QRectF(x, top, 40, 5.5), titulo, etiqueta);
        x += c.width(titulo, etiqueta) + 3;
        // Pairs are counted per grade by comparing each pair's grade text with the grade's. Each
        // chip is its label's width plus 4 mm, and the next chip starts 2.5 mm after it.
        for (const int cociente : kCocientes) {
            const Puestas::Calificacion cal = Puestas::calificacion(cociente);
            int cuantas = 0;
            for (const ParejaDeTemporada& p : temporada.parejas)
                cuantas += p.totales.calificacion.texto == cal.texto ? 1 : 0;
            const QString nombre = cal.texto + QStringLiteral(": ") + QString::number(cuantas);
            const double ancho = c.width(nombre, texto) + 4;
            c.box(QRectF(x, top, ancho, 5.5), QColor(120, 120, 120), 0.15, color(cal.fondo));
            c.text(QRectF(x, top, ancho, 5.5), nombre, texto, Qt::AlignCenter);
            x += ancho + 2.5;
        }
        const Temporada::Suma s = temporada.suma();
        QString media = QStringLiteral("Pájaros por puesta: —");
        // Birds per clutch in Spanish format: 45 birds in 18 clutches gives "2,50". With no
        // clutches it stays a dash and nothing is divided by zero.
        if (s.puestas > 0)
            media = QStringLiteral("Pájaros por puesta: %1 (%2 en %3 puestas)")
                        .arg(QLocale(QLocale::Spanish).toString(double(s.cuentas.pajaros) / s.puestas, 'f', 2))
                        .arg(s.cuentas.pajaros)
                        .arg(s.puestas);
        c.text(QRectF(0, top + 7, area.width(), 5.5), media, texto);
    });
    // The table prints this note in the foot of every page.
    tabla_.setFootNote(QStringLiteral("Torvel98 · Parejas · %1, %2, %3 · impresa el %4")
                           .arg(temporada_.sesion.aviario, temporada_.sesion.criador, temporada_.sesion.anyo,
                                Textos::fecha(emitida_)));
}

bool HojaTemporada::render(QPagedPaintDevice& device) const
{
    return tabla_.render(device);
}

} // namespace torvel
