/*
 * Builds a breeder's season statistics and lays them out as tables. deTemporada walks one season's
 * pairs, adding each pair's clutches into its own row and into the season total, and counts its
 * dated clutches by month. deTemporadas reads every season of the breeder in the aviary through
 * the source's callback and groups them by year text. leer runs both. porVariedad regroups the
 * pair rows, and the tabla methods build columns, rows and totals from the fields filled by those
 * readers, so they read empty fields when called on a default object.
 */
#include "domain/Estadisticas.h"

#include "domain/SeasonSource.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <array>

namespace torvel {

namespace {

using Tipo = TablaEstadistica::Tipo;

// The columns every table shares, after its own.
QList<TablaEstadistica::Columna> columnasDeCifras()
{
    // Six counts then three rates, nine columns in the order celdasDeCifras fills them; both lists
    // must change together or the cells shift under the wrong headings.
    return {{QStringLiteral("Puestas"), Tipo::Entero},       {QStringLiteral("Huevos"), Tipo::Entero},
            {QStringLiteral("Hueros"), Tipo::Entero},        {QStringLiteral("Nacidos"), Tipo::Entero},
            {QStringLiteral("Bajas"), Tipo::Entero},         {QStringLiteral("Anillados"), Tipo::Entero},
            {QStringLiteral("Fertilidad"), Tipo::Tasa},      {QStringLiteral("Eclosión"), Tipo::Tasa},
            {QStringLiteral("Supervivencia"), Tipo::Tasa}};
}

// A rate with no value becomes an invalid QVariant, so its cell shows empty rather than zero.
QVariant tasa(const Tasa& t)
{
    const std::optional<double> v = t.valor();
    return v ? QVariant(*v) : QVariant();
}

// Same order as columnasDeCifras: the six counts, then fertility, hatching and survival.
QVariantList celdasDeCifras(const Cifras& c)
{
    return {c.puestas, c.huevos, c.hueros, c.nacidos, c.bajas, c.anillados,
            tasa(c.fertilidad()), tasa(c.eclosion()), tasa(c.supervivencia())};
}

// An empty cage or pair number becomes a null QVariant, an empty cell.
QVariant numero(const std::optional<qint64>& n)
{
    return n ? QVariant(*n) : QVariant();
}

// Texts that group together: blanks around and letter case left aside.
QString clave(const QString& texto)
{
    return texto.trimmed().toCaseFolded();
}

// The trimmed text names the group, so a group takes the spelling of the first pair read; a blank
// variety goes under sinVariedad().
QString variedad(const QString& texto)
{
    const QString v = texto.trimmed();
    return v.isEmpty() ? Estadisticas::sinVariedad() : v;
}

// Seasons in year order: years as numbers, anything else after them.
bool antes(const QString& a, const QString& b)
{
    // For example "2023" comes before "2024", and "2024" before "otra" (na true, nb false returns
    // true). Two non-numbers, or the same year written differently such as " 2024" and "2024",
    // fall back to plain text order.
    bool na = false;
    bool nb = false;
    const qlonglong ya = a.trimmed().toLongLong(&na);
    const qlonglong yb = b.trimmed().toLongLong(&nb);
    if (na && nb && ya != yb)
        return ya < yb;
    if (na != nb)
        return na;
    return a < b;
}

} // namespace

Estadisticas Estadisticas::deTemporada(const Sesion& sesion, const QList<Pareja>& parejas)
{
    Estadisticas e;
    e.sesion = sesion;
    QMap<std::pair<int, int>, Mes> meses;
    for (const Pareja& p : parejas) {
        const Puestas::Totales totales = Puestas::totales(p.puestas);
        FilaPareja fila;
        fila.jaula = p.jaula;
        fila.pareja = p.pareja;
        fila.anillaMacho = p.macho.anilla;
        fila.variedadMacho = p.macho.variedad;
        fila.anillaHembra = p.hembra.anilla;
        fila.variedadHembra = p.hembra.variedad;
        // The pair's row starts empty and takes only this pair's summed clutches, so the season
        // total is the sum of the rows.
        fila.cifras.anadirPareja(Puestas::sumar(p.puestas));
        fila.calificacion = totales.calificacion;
        e.temporada += fila.cifras;
        e.parejas << fila;

        for (const Puestas::Puesta& puesta : p.puestas) {
            // Only dated clutches reach the months; a clutch whose date text does not parse is
            // counted under sinFecha instead.
            if (!Puestas::fechada(puesta))
                continue;
            const std::optional<QDate> fecha = Puestas::leerFecha(puesta.fecha);
            // The reference is either the map entry for that year and month, created on first use,
            // or sinFecha; the fields are set only in the first case.
            Mes& mes = fecha ? meses[{fecha->year(), fecha->month()}] : e.sinFecha;
            if (fecha) {
                mes.anyo = fecha->year();
                mes.mes = fecha->month();
            }
            ++mes.puestas;
            mes.huevos += Puestas::cuentaOCero(puesta.huevos);
        }
    }
    // QMap keeps its keys sorted by (year, month), so the months come out in calendar order.
    e.meses = meses.values();
    return e;
}

QList<Estadisticas::Grupo> Estadisticas::deTemporadas(const QString& criador, const QString& aviario,
                                                      SeasonSource& fuente)
{
    // Summed by the year's bytes as stored, then years that differ only
    // in letter case joined, as the register's session joins them.
    QHash<QByteArray, Cifras> porBytes;
    // The callback runs once per pair over all seasons; only the summed figures are kept, keyed by
    // the raw bytes of the year.
    fuente.puestasDeTemporadas(criador, aviario, [&porBytes](const ParejaUtf8& p) {
        porBytes[p.anyo.toByteArray()].anadirPareja(Puestas::sumar(p.puestas));
    });
    QHash<QString, int> lugar;
    QList<Grupo> anyos;
    for (auto it = porBytes.cbegin(); it != porBytes.cend(); ++it) {
        const QString anyo = QString::fromUtf8(it.key());
        const QString k = anyo.toCaseFolded();
        // Years equal after case folding join the first group made for them; e.g. "2024a" and
        // "2024A" make one group named "2024A", since 'A' sorts before 'a'.
        if (const auto l = lugar.constFind(k); l != lugar.cend()) {
            Grupo& g = anyos[*l];
            g.cifras += it.value();
            g.nombre = std::min(g.nombre, anyo); // the same whatever the order read
            continue;
        }
        lugar.insert(k, int(anyos.size()));
        anyos << Grupo{anyo, it.value()};
    }
    // Groups are made in hash order, so this sort alone fixes the order the caller sees.
    std::sort(anyos.begin(), anyos.end(), [](const Grupo& a, const Grupo& b) { return antes(a.nombre, b.nombre); });
    return anyos;
}

Estadisticas Estadisticas::leer(const Sesion& sesion, SeasonSource& fuente)
{
    Estadisticas e = deTemporada(sesion, fuente.parejas(sesion));
    e.anyos = deTemporadas(sesion.criador, sesion.aviario, fuente);
    return e;
}

QList<Estadisticas::Grupo> Estadisticas::porVariedad(Segun segun) const
{
    QHash<QString, int> lugar;
    QList<Grupo> grupos;
    for (const FilaPareja& p : parejas) {
        QString nombre;
        QString k;
        switch (segun) {
        case Segun::Macho:
            nombre = variedad(p.variedadMacho);
            k = clave(p.variedadMacho);
            break;
        case Segun::Hembra:
            nombre = variedad(p.variedadHembra);
            k = clave(p.variedadHembra);
            break;
        case Segun::Pareja:
            nombre = variedad(p.variedadMacho) + QStringLiteral(" × ") + variedad(p.variedadHembra);
            // The zero character separates the two keys, so "ab"+"c" and "a"+"bc" stay distinct
            // groups.
            k = clave(p.variedadMacho) + QChar(0) + clave(p.variedadHembra);
            break;
        }
        if (const auto l = lugar.constFind(k); l != lugar.cend()) {
            grupos[*l].cifras += p.cifras;
            continue;
        }
        lugar.insert(k, int(grupos.size()));
        grupos << Grupo{nombre, p.cifras};
    }
    // Stable, so names equal but for case keep the order in which their groups were made from the
    // register.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
        return a.nombre.compare(b.nombre, Qt::CaseInsensitive) < 0;
    });
    return grupos;
}

TablaEstadistica Estadisticas::tablaDeParejas() const
{
    TablaEstadistica t;
    t.titulo = QStringLiteral("Temporada %1: parejas").arg(sesion.anyo);
    t.columnas = {{QStringLiteral("Jaula"), Tipo::Entero},          {QStringLiteral("Pareja"), Tipo::Entero},
                  {QStringLiteral("Anilla macho"), Tipo::Texto},    {QStringLiteral("Variedad macho"), Tipo::Texto},
                  {QStringLiteral("Anilla hembra"), Tipo::Texto},   {QStringLiteral("Variedad hembra"), Tipo::Texto}};
    t.columnas += columnasDeCifras();
    // Sixteen columns in all: six of the pair, nine figures, the grading.
    t.columnas += {QStringLiteral("Calificación"), Tipo::Calificacion};
    for (const FilaPareja& p : parejas) {
        QVariantList celdas{numero(p.jaula), numero(p.pareja), p.anillaMacho, p.variedadMacho, p.anillaHembra,
                            p.variedadHembra};
        celdas += celdasDeCifras(p.cifras);
        celdas << p.calificacion.texto;
        // The grading's background colours the whole row.
        t.filas << TablaEstadistica::Fila{celdas, p.calificacion.fondo};
    }
    // The total row puts "Total" under the cage and the number of pairs under the pair column,
    // leaving the four text columns blank.
    QVariantList total{QStringLiteral("Total"), temporada.parejas, QString(), QString(), QString(), QString()};
    total += celdasDeCifras(temporada);
    // An empty grading cell keeps the total as wide as the rows.
    total << QString();
    t.total = TablaEstadistica::Fila{total, std::nullopt};
    return t;
}

TablaEstadistica Estadisticas::tablaPorVariedad(Segun segun) const
{
    TablaEstadistica t;
    t.titulo = QStringLiteral("Temporada %1: por variedad %2").arg(sesion.anyo, nombreDeSegun(segun));
    t.columnas = {{QStringLiteral("Variedad"), Tipo::Texto}, {QStringLiteral("Parejas"), Tipo::Entero}};
    t.columnas += columnasDeCifras();
    for (const Grupo& g : porVariedad(segun))
        t.filas << TablaEstadistica::Fila{QVariantList{g.nombre, g.cifras.parejas} + celdasDeCifras(g.cifras), {}};
    t.total = TablaEstadistica::Fila{QVariantList{QStringLiteral("Total"), temporada.parejas} + celdasDeCifras(temporada), {}};
    return t;
}

TablaEstadistica Estadisticas::tablaDeAnyos() const
{
    TablaEstadistica t;
    t.titulo = QStringLiteral("Año a año: criador %1 en %2").arg(sesion.criador, sesion.aviario);
    t.columnas = {{QStringLiteral("Temporada"), Tipo::Texto}, {QStringLiteral("Parejas"), Tipo::Entero}};
    t.columnas += columnasDeCifras();
    // No total row: years are not added up.
    for (const Grupo& g : anyos)
        t.filas << TablaEstadistica::Fila{QVariantList{g.nombre, g.cifras.parejas} + celdasDeCifras(g.cifras), {}};
    return t;
}

TablaEstadistica Estadisticas::tablaDeMeses() const
{
    TablaEstadistica t;
    t.titulo = QStringLiteral("Temporada %1: puestas por mes").arg(sesion.anyo);
    t.columnas = {{QStringLiteral("Mes"), Tipo::Texto},
                  {QStringLiteral("Puestas"), Tipo::Entero},
                  {QStringLiteral("Huevos"), Tipo::Entero}};
    for (const Mes& m : meses)
        t.filas << TablaEstadistica::Fila{{nombreDeMes(m.mes) + QLatin1Char(' ') + QString::number(m.anyo), m.puestas, m.huevos}, {}};
    // The undated row appears only when such clutches exist.
    if (sinFecha.puestas > 0)
        t.filas << TablaEstadistica::Fila{{QStringLiteral("Fecha no válida"), sinFecha.puestas, sinFecha.huevos}, {}};
    // The eggs total is summed from column 2 of the rows, the undated row included, while the
    // layings total comes from the season figures.
    int huevos = 0;
    for (const TablaEstadistica::Fila& f : std::as_const(t.filas))
        huevos += f.celdas.at(2).toInt();
    t.total = TablaEstadistica::Fila{{QStringLiteral("Total"), temporada.puestas, huevos}, {}};
    return t;
}

QString Estadisticas::nombreDeMes(int mes)
{
    static const std::array<QString, 12> nombres{
        QStringLiteral("enero"),      QStringLiteral("febrero"), QStringLiteral("marzo"),     QStringLiteral("abril"),
        QStringLiteral("mayo"),       QStringLiteral("junio"),   QStringLiteral("julio"),     QStringLiteral("agosto"),
        QStringLiteral("septiembre"), QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
    // Months outside 1 to 12 give an empty name; month 3 reads index 2, "marzo".
    return mes >= 1 && mes <= 12 ? nombres[size_t(mes - 1)] : QString();
}

QString Estadisticas::nombreDeSegun(Segun segun)
{
    switch (segun) {
    case Segun::Macho:
        return QStringLiteral("del macho");
    case Segun::Hembra:
        return QStringLiteral("de la hembra");
    case Segun::Pareja:
        return QStringLiteral("de la pareja");
    }
    // Reached only by a value outside the three named ones.
    return QString();
}

QString Estadisticas::sinVariedad()
{
    return QStringLiteral("(sin variedad)");
}

} // namespace torvel
