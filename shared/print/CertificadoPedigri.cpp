/*
 * Draws a one-page pedigree certificate for one bird from its FichaPajaro onto a paged paint
 * device, in millimetres through PageCanvas. render() paints a heading, the chart and a footer in
 * that order. The chart numbers ancestors as a binary heap: position 0 is the bird and positions
 * 2i+1 and 2i+2 are the father and mother of position i; generacion() and casilla() turn a
 * position into a column and a box. Repeated ancestors are shaded and marked ×N, and the footer
 * explains the mark, gives the inbreeding coefficient with its common ancestors, then the notes,
 * issue date and signature line.
 */
#include "print/CertificadoPedigri.h"

#include "domain/Consanguinidad.h"
#include "print/PageCanvas.h"
#include "print/SexSign.h"
#include "print/Textos.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace torvel {

namespace {

// Grey for labels, titles and the last text line of a box, light grey for the dashed boxes of
// unknown ancestors, near-black for text, and a pale yellow fill for ancestors that appear more
// than once.
const QColor gris(95, 95, 95);
const QColor grisClaro(185, 185, 185);
const QColor tinta(35, 35, 35);
const QColor repetido(255, 246, 196);

// Generations above the bird; the per-generation arrays below hold one more entry, whose index 0
// is the bird's own column.
constexpr int kGeneraciones = Genealogia::GeneracionesPedigri;
constexpr int kPosiciones = Genealogia::posiciones(kGeneraciones);

// The page, top to bottom, in mm from the top of the paint area.
constexpr double kCabecera = 36;     // heading: the breeder and the bird
constexpr double kTitulos = 37;      // the chart's column titles
constexpr double kCuadro = 42;       // the chart's top
constexpr double kBajoCuadro = 64;   // from the chart's bottom to the page's
constexpr double kPrimeraColumna = 30;
constexpr double kHueco = 4.5;       // between columns, where the lines run
// The most a box of each generation is high, and its type.
constexpr double kAltoMaximo[kGeneraciones + 1] = {30, 26, 22, 16, 12};
constexpr double kPuntos[kGeneraciones + 1] = {9.5, 9, 8.5, 7.5, 6.3};

const char* const kTitulosColumnas[kGeneraciones + 1] = {"Pájaro", "Padres", "Abuelos", "Bisabuelos",
                                                         "Tatarabuelos"};

double anchoColumna(const QSizeF& area)
{
    // The first column has a fixed width and every other column shares what is left after one gap
    // per generation: with four generations and an area 190 mm wide each gets (190 − 30 − 18) / 4
    // = 35.5 mm.
    return (area.width() - kPrimeraColumna - kGeneraciones * kHueco) / kGeneraciones;
}

double izquierdaColumna(int g, const QSizeF& area)
{
    // The bird's column starts at the left edge; generation g ≥ 1 comes after the first column and
    // its gap, then one column and gap per earlier generation: with 35.5 mm columns, g = 2 starts
    // at 30 + 4.5 + 40 = 74.5 mm.
    return g == 0 ? 0 : kPrimeraColumna + kHueco + (g - 1) * (anchoColumna(area) + kHueco);
}

// Turns generation counts taken from a parent into counts from the bird: a list {0, 2} gives "1,
// 3".
QString generaciones(const QList<int>& lista)
{
    QStringList textos;
    for (const int g : lista)
        textos << QString::number(g + 1); // above the parent, so one more above the bird
    return textos.join(QStringLiteral(", "));
}

} // namespace

CertificadoPedigri::CertificadoPedigri(FichaPajaro ficha, QDate emitido)
    : ficha_(std::move(ficha)), emitido_(emitido)
{
}

QString CertificadoPedigri::title() const
{
    return QStringLiteral("Certificado de pedigrí de ") + ficha_.pajaro.identidad().texto();
}

QString CertificadoPedigri::fileName() const
{
    const Pajaro& p = ficha_.pajaro;
    // Builds the name from the bird's breeder, ring and year.
    return QStringLiteral("pedigri-%1-%2-%3.pdf")
        .arg(fileNamePart(p.criador), fileNamePart(p.anilla), fileNamePart(p.anyo));
}

int CertificadoPedigri::generacion(int posicion)
{
    // The smallest g with position < 2^(g+1) − 1: position 0 gives 0, positions 1 and 2 give 1,
    // and position 5 passes 1 ≤ 5 and 3 ≤ 5 but not 7 ≤ 5, giving 2.
    int g = 0;
    while ((2 << g) - 1 <= posicion)
        ++g;
    return g;
}

QRectF CertificadoPedigri::casilla(int posicion, const QSizeF& area)
{
    const int g = generacion(posicion);
    // The first position of generation g is 2^g − 1, so position 5 is the third box of generation
    // 2, which starts at 3.
    const int primera = (1 << g) - 1;
    const double alto = area.height() - kCuadro - kBajoCuadro;
    // The chart height is split into 2^g equal slots and each box is centred in its own; with a
    // 171 mm chart, generation 2 gets 42.75 mm slots, a box min(41.35, 22) = 22 mm high, and
    // position 5 is centred at 42 + 2.5 × 42.75 ≈ 148.9 mm.
    const double hueco = alto / (1 << g);
    const double h = qMin(hueco - 1.4, kAltoMaximo[g]);
    const double centro = kCuadro + (posicion - primera + 0.5) * hueco;
    const double ancho = g == 0 ? kPrimeraColumna : anchoColumna(area);
    return QRectF(izquierdaColumna(g, area), centro - h / 2, ancho, h);
}

bool CertificadoPedigri::render(QPagedPaintDevice& device) const
{
    QPainter painter;
    // When the painter cannot start on the device nothing is drawn and false is returned;
    // otherwise the result of ending the painter is.
    if (!painter.begin(&device))
        return false;
    PageCanvas c(painter, device);
    cabecera(c);
    cuadro(c);
    pie(c);
    return painter.end();
}

void CertificadoPedigri::cabecera(PageCanvas& c) const
{
    const double w = c.size().width();
    const Pajaro& p = ficha_.pajaro;
    c.text(QRectF(0, 0, w, 9), QStringLiteral("Certificado de pedigrí"), PageCanvas::font(19, true), Qt::AlignCenter,
           tinta);
    c.text(QRectF(0, 9.5, w, 6),
           QStringLiteral("Criador: ") + Textos::criador(ficha_.criador, p.criador), PageCanvas::font(11),
           Qt::AlignCenter);
    c.line(QPointF(0, 17.5), QPointF(w, 17.5), gris, 0.3);

    // The variety found in the ficha wins; the bird's own variety is used only when the ficha has
    // none.
    const QString variedad = ficha_.variedad.value_or(p.variedad);
    const struct {
        const char* etiqueta;
        QString valor;
        double peso;
    } campos[] = {{"Anilla", p.anilla, 1.2}, {"Año", p.anyo, 0.7}, {"Variedad", variedad, 2.0},
                  {"Sexo", Textos::sexo(p), 1.1}};
    // The four fields share the full width in proportion to their weights: out of 5.0 in all, the
    // ring gets 1.2 / 5.0, or 24%.
    double pesos = 0;
    for (const auto& campo : campos)
        pesos += campo.peso;
    double x = 0;
    const QFont etiqueta = PageCanvas::font(7.5, true);
    for (const auto& campo : campos) {
        const double ancho = w * campo.peso / pesos;
        c.text(QRectF(x, 19, ancho - 2, 4), QString::fromUtf8(campo.etiqueta).toUpper(), etiqueta,
               Qt::AlignLeft | Qt::AlignVCenter, gris);
        // The sex field is found by its label; it gets a sign drawn to the left of the value,
        // which is pushed 7 mm right and coloured by sex.
        const bool esSexo = std::string_view(campo.etiqueta) == "Sexo";
        double izquierda = x;
        if (esSexo && p.sexo() != Pajaro::Sexo::Otro) {
            SexSign::draw(c.painter(), c.px(QRectF(x, 24.2, 6, 6)), p.sexo());
            izquierda += 7;
        }
        c.text(QRectF(izquierda, 23.5, ancho - (izquierda - x) - 2, 8), campo.valor,
               c.fitting(campo.valor, ancho - (izquierda - x) - 2, 14, 8, true), Qt::AlignLeft | Qt::AlignVCenter,
               esSexo ? SexSign::colour(p.sexo()) : tinta);
        x += ancho;
    }
    c.line(QPointF(0, 33.5), QPointF(w, 33.5), gris, 0.3);
}

void CertificadoPedigri::cuadro(PageCanvas& c) const
{
    const QSizeF area = c.size();
    const QFont titulo = PageCanvas::font(7.5, true);
    // One title above each column, the bird's column included.
    for (int g = 0; g <= kGeneraciones; ++g) {
        const double ancho = g == 0 ? kPrimeraColumna : anchoColumna(area);
        c.text(QRectF(izquierdaColumna(g, area), kTitulos, ancho, 4), QString::fromUtf8(kTitulosColumnas[g]), titulo,
               Qt::AlignCenter, gris);
    }
    // The lines from each bird to its father and mother.
    for (int i = 0; i < kPosiciones; ++i) {
        // Positions are visited in order and 2i + 2 only grows, so the first bird whose mother
        // would fall outside the chart ends the loop; boxes of the last column get no lines.
        if (2 * i + 2 >= kPosiciones)
            break;
        const QRectF hijo = casilla(i, area);
        const QRectF padre = casilla(2 * i + 1, area);
        const QRectF madre = casilla(2 * i + 2, area);
        // Each link runs from the child's right edge to the middle of the gap, down that middle
        // between the parents' centres, and into the left edge of each parent.
        const double medio = hijo.right() + kHueco / 2;
        const QColor linea(120, 120, 120);
        c.line(QPointF(hijo.right(), hijo.center().y()), QPointF(medio, hijo.center().y()), linea, 0.25);
        c.line(QPointF(medio, padre.center().y()), QPointF(medio, madre.center().y()), linea, 0.25);
        c.line(QPointF(medio, padre.center().y()), QPointF(padre.left(), padre.center().y()), linea, 0.25);
        c.line(QPointF(medio, madre.center().y()), QPointF(madre.left(), madre.center().y()), linea, 0.25);
    }
    // Boxes are drawn after the lines, so their white or yellow fill covers any line ends beneath
    // them.
    for (int i = 0; i < kPosiciones; ++i)
        antepasado(c, i);
}

void CertificadoPedigri::antepasado(PageCanvas& c, int posicion) const
{
    const QRectF r = casilla(posicion, c.size());
    // A pedigree list shorter than the chart leaves its missing positions as empty Antepasado
    // values, drawn as unknown.
    const Antepasado a = posicion < ficha_.pedigri.size() ? ficha_.pedigri.at(posicion) : Antepasado{};
    if (!a.pajaro) {
        // An unknown ancestor keeps its place, empty.
        c.box(r, grisClaro, 0.25, QColor(), Qt::DashLine);
        return;
    }
    const Pajaro& p = *a.pajaro;
    const int g = generacion(posicion);
    const bool marcado = a.repetido();
    // The border takes the bird's sex colour and is thicker for the bird itself; a repeated
    // ancestor is filled yellow instead of white.
    c.box(r, SexSign::colour(p.sexo()), g == 0 ? 0.6 : 0.4, marcado ? repetido : QColor(Qt::white));

    const double puntos = kPuntos[g];
    // The last column has the smallest boxes and a smaller sex sign.
    const double signo = g == kGeneraciones ? 3.2 : 4.2;
    if (p.sexo() != Pajaro::Sexo::Otro)
        SexSign::draw(c.painter(), c.px(QRectF(r.right() - signo - 0.6, r.top() + 0.6, signo, signo)), p.sexo());

    // Every line of a repeated ancestor is bold; the first line is also one point larger except in
    // the last column.
    const QFont normal = PageCanvas::font(puntos, marcado);
    const QFont fuerte = PageCanvas::font(puntos + (g == kGeneraciones ? 0 : 1), true);
    const double x = r.left() + 1.2;
    const double ancho = r.width() - 2.4;
    // Only the first line has the sex sign at its right, so only it leaves room for it.
    const double primera = ancho - signo - 0.6;
    const QString vez = marcado ? QStringLiteral("×") + QString::number(a.veces) : QString();
    QStringList lineas;
    QList<QFont> fuentes;
    // The last column's low boxes get three lines, ring and year joined on one; other columns get
    // four.
    if (g == kGeneraciones) {
        lineas << p.anilla + QStringLiteral(" · ") + p.anyo << p.criador << p.variedad;
        fuentes << fuerte << normal << normal;
    } else {
        lineas << p.anilla << QStringLiteral("Año ") + p.anyo << QStringLiteral("Criador ") + p.criador << p.variedad;
        fuentes << fuerte << normal << normal << normal;
    }
    double alto = 0;
    for (const QFont& f : fuentes)
        alto += c.lineHeight(f);
    // The block of lines is centred vertically in its box, but never starts less than 0.5 mm below
    // the top.
    double y = r.top() + qMax(0.5, (r.height() - alto) / 2);
    for (int k = 0; k < lineas.size(); ++k) {
        const double h = c.lineHeight(fuentes[k]);
        const double libre = k == 0 ? primera : ancho;
        // The mark of a repeated bird closes the last line.
        const bool ultima = k == lineas.size() - 1;
        // On the last line of a repeated ancestor the "×N" text and 1 mm are kept free at the
        // right, and "×N" is drawn right-aligned there; a bird seen 3 times gets "×3".
        const double marca = ultima && marcado ? c.width(vez, fuerte) + 1 : 0;
        c.text(QRectF(x, y, libre - marca, h), lineas[k], fuentes[k], Qt::AlignLeft | Qt::AlignVCenter,
               k == lineas.size() - 1 ? gris : tinta);
        if (ultima && marcado)
            c.text(QRectF(r.right() - 1.2 - marca, y, marca, h), vez, fuerte, Qt::AlignRight | Qt::AlignVCenter, tinta);
        y += h;
    }
}

void CertificadoPedigri::pie(PageCanvas& c) const
{
    const QSizeF area = c.size();
    const double w = area.width();
    double y = area.height() - kBajoCuadro + 2.5;

    // The legend for "×N" appears only when some ancestor is repeated, but its 5.5 mm are kept
    // either way.
    bool hayRepetidos = false;
    for (const Antepasado& a : ficha_.pedigri)
        hayRepetidos = hayRepetidos || a.repetido();
    if (hayRepetidos) {
        const QRectF muestra(0, y + 0.6, 5, 2.8);
        c.box(muestra, gris, 0.2, repetido);
        c.text(QRectF(6.5, y, w - 6.5, 4),
               QStringLiteral("×N: el mismo pájaro aparece N veces en este pedigrí"), PageCanvas::font(7.5),
               Qt::AlignLeft | Qt::AlignVCenter, gris);
    }
    y += 5.5;

    // The inbreeding and the ancestors that make it.
    const Consanguinidad::Pair& f = ficha_.consanguinidad;
    QString valor;
    // A computed coefficient wins; without one, the reason a loop stopped the calculation; without
    // either, "sin calcular".
    if (f.coefficient)
        valor = Consanguinidad::percentText(*f.coefficient);
    else if (f.loop)
        valor = Consanguinidad::loopReason(*f.loop);
    else
        valor = QStringLiteral("sin calcular");
    const QFont negrita = PageCanvas::font(10, true);
    const QString etiqueta = QStringLiteral("Coeficiente de consanguinidad (F): ");
    c.text(QRectF(0, y, w, 5.5), etiqueta, negrita);
    // The value starts where the bold label ends.
    c.text(QRectF(c.width(etiqueta, negrita), y, w - c.width(etiqueta, negrita), 5.5), valor, PageCanvas::font(10));
    y += 5.5;
    const QFont texto = PageCanvas::font(8);
    const double linea = c.lineHeight(texto);
    const int maximo = 4;
    // A coefficient with no common ancestors, one with some, or a loop, each gets its own lines;
    // with neither coefficient nor loop nothing is added.
    if (f.coefficient && f.commonAncestors.isEmpty()) {
        c.text(QRectF(0, y, w, linea), QStringLiteral("Sin antepasados comunes del padre y la madre en los registros."),
               texto, Qt::AlignLeft | Qt::AlignVCenter, gris);
        y += linea;
    } else if (f.coefficient) {
        c.text(QRectF(0, y, w, linea), QStringLiteral("Antepasados comunes del padre y la madre:"), texto,
               Qt::AlignLeft | Qt::AlignVCenter, gris);
        y += linea;
        // At most four ancestors are listed; with six, the fourth line ends " (y 2 más)".
        for (int k = 0; k < f.commonAncestors.size() && k < maximo; ++k) {
            const Consanguinidad::CommonAncestor& a = f.commonAncestors.at(k);
            QString t = QStringLiteral("%1: a %2 generaciones por el padre y %3 por la madre; aporta %4")
                            .arg(a.identity, generaciones(a.maleGenerations), generaciones(a.femaleGenerations),
                                 Consanguinidad::percentText(a.contribution));
            if (k == maximo - 1 && f.commonAncestors.size() > maximo)
                t += QStringLiteral(" (y %1 más)").arg(f.commonAncestors.size() - maximo);
            c.text(QRectF(4, y, w - 4, linea), t, texto);
            y += linea;
        }
    } else if (f.loop) {
        c.text(QRectF(0, y, w, linea), Consanguinidad::loopDetail(*f.loop), texto, Qt::AlignLeft | Qt::AlignVCenter,
               gris);
        y += linea;
    }

    // The notes, in what room is left above the signature.
    const double firma = area.height() - 15;
    // The fixed term leaves room for the legend, the F line and the most lines the list above can
    // take, so in every case shown it is the larger and the notes start at the same height on
    // every certificate.
    y = qMax(y + 1.5, area.height() - kBajoCuadro + 2.5 + 5.5 + 5.5 + (maximo + 1) * linea + 1.5);
    const QFont rotulo = PageCanvas::font(8.5, true);
    const QString observaciones = QStringLiteral("Observaciones:");
    // The notes are indented past their label, so wrapped lines stay clear of it.
    const double sangria = c.width(observaciones, rotulo) + 2;
    c.text(QRectF(0, y, sangria, 4.5), observaciones, rotulo);
    c.paragraph(QRectF(sangria, y + 0.2, w - sangria, firma - y - 2), ficha_.pajaro.observaciones,
                PageCanvas::font(8.5));

    // Date of issue and signature.
    c.text(QRectF(0, area.height() - 9, 90, 6),
           QStringLiteral("Fecha de expedición: ") + Textos::fecha(emitido_), PageCanvas::font(9.5));
    // The signature line covers the right 45% of the width, with its caption centred below it.
    const double firmaIzquierda = w * 0.55;
    c.line(QPointF(firmaIzquierda, area.height() - 6), QPointF(w, area.height() - 6), tinta, 0.25);
    c.text(QRectF(firmaIzquierda, area.height() - 5.5, w - firmaIzquierda, 4.5), QStringLiteral("Firma del criador"),
           PageCanvas::font(8), Qt::AlignHCenter | Qt::AlignVCenter, gris);
}

} // namespace torvel
