/*
 * Checks every bird and pair in one read of the source. The keepers' licences and varieties are
 * folded into sets first. Then, between beginReading and endReading, every bird is loaded into
 * compact arrays and checked, the parent links are checked against those arrays, and loops are
 * found by one pedigree walk. Last, each pair is streamed and checked against the birds' identity
 * index, so the birds must be read before the pairs. Findings pile up in one list, which is stably
 * sorted at the end.
 */
#include "domain/Comprobacion.h"

#include "domain/CheckSource.h"
#include "domain/PedigreeWalk.h"
#include "domain/Puestas.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace torvel::Comprobacion {

namespace {

using Gravedad = Hallazgo::Gravedad;
using Registro = Hallazgo::Registro;

// Used as a mask: (++hechos & 0x3fff) == 0 holds at 16384, 32768 and so on, so progress is told
// once every 16384 records.
constexpr qint64 pasoDeProgreso = 0x3fff; // records between two progress calls

// The key of a text as the suite compares it. Unit separators keep the
// pieces of a composite key apart whatever they hold.
QString pliegue(const QString& texto)
{
    return texto.toCaseFolded();
}

// Each piece is case folded and followed by U+001F, so {"ab","c"} and {"a","bc"} give different
// keys; an empty piece still adds its separator.
QString claveDe(std::initializer_list<QString> piezas)
{
    QString clave;
    for (const QString& pieza : piezas) {
        clave += pliegue(pieza);
        clave += QChar(0x1f);
    }
    return clave;
}

// A key's hash kept beside it (not noexcept, so the standard containers
// store it): among hundreds of thousands of keys of one shape, a look-up
// then compares texts only when their hashes are equal.
struct HashDeClave {
    std::size_t operator()(const QString& clave) const { return qHash(clave); }
};
template <typename Valor>
using PorClave = std::unordered_map<QString, Valor, HashDeClave>;
using Claves = std::unordered_set<QString, HashDeClave>;

// Folded texts, so contains() matches with letter case ignored; texts that differ only in case
// collapse into one entry.
QSet<QString> plegados(const QStringList& textos)
{
    QSet<QString> set;
    set.reserve(textos.size());
    for (const QString& t : textos)
        set.insert(pliegue(t));
    return set;
}

// A text of blanks only counts as empty, so such a field is not checked.
bool vacio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// The birds in compact arrays, by their order of Id_pajaro.
struct Aves {
    // Filled in forEachBird's increasing Id_pajaro, which keeps ids sorted for the binary search
    // in indice; every vector and identidad share one index per bird.
    std::vector<qint64> ids;
    std::vector<qint64> padre; // As_macho as stored
    std::vector<qint64> madre;
    std::vector<qint64> sexo; // EsMacho
    std::vector<int> anyo;    // 0 when the year is no year
    QStringList identidad;    // breeder|ring|year
    // Folded breeder, ring and year to the index of the first bird read with them; later birds
    // with the same key are reported, not stored.
    PorClave<int> porIdentidad; // the first bird of each identity

    // An id of zero or less means no parent, and an id the binary search does not find also gives
    // unknown; callers tell the two apart by testing id > 0.
    int indice(qint64 id) const
    {
        if (id <= 0)
            return PedigreeWalk::unknown;
        const auto it = std::lower_bound(ids.begin(), ids.end(), id);
        return it != ids.end() && *it == id ? static_cast<int>(it - ids.begin()) : PedigreeWalk::unknown;
    }
    QString nombre(int i) const
    {
        return QStringLiteral("el pájaro %1 (%2)").arg(QString::number(ids[static_cast<std::size_t>(i)]),
                                                       identidad.at(i));
    }
};

// The state of one check, built and used once per call to comprobar.
class Comprobador {
public:
    Comprobador(CheckSource& fuente, const Progreso& progreso) : fuente_(fuente), progreso_(progreso) {}

    QList<Hallazgo> comprobar()
    {
        // The keeper tables are read before beginReading, so they are outside the snapshot of
        // birds and pairs.
        licencias_ = plegados(fuente_.licencias());
        variedades_ = plegados(fuente_.variedades());
        fuente_.beginReading();
        try {
            // leerPajaros fills aves_, which the parent, loop and pair checks all read, so it must
            // run first.
            leerPajaros();
            comprobarProgenitores();
            comprobarBucles();
            leerParejas();
        } catch (...) {
            // The reading is ended on any exception before it is passed on.
            fuente_.endReading();
            throw;
        }
        fuente_.endReading();
        // Sorted by record kind, then key; being stable, the findings of one record keep the order
        // they were raised in.
        std::stable_sort(hallazgos_.begin(), hallazgos_.end(), [](const Hallazgo& a, const Hallazgo& b) {
            return std::tie(a.registro, a.clave) < std::tie(b.registro, b.clave);
        });
        return hallazgos_;
    }

private:
    void progreso(const QString& que, qint64 hechos, qint64 total)
    {
        // total is raised to hechos, so a count that grew after cuantosPajaros was read never
        // shows more done than the total: 120 done of 100 is told as 120 of 120.
        if (progreso_)
            progreso_(que, hechos, std::max(hechos, total));
    }

    // ------------------------------------------------------------ birds

    void pajaro(int i, Gravedad gravedad, const QString& mensaje)
    {
        Hallazgo h;
        h.gravedad = gravedad;
        h.registro = Registro::Pajaro;
        h.clave = aves_.ids[static_cast<std::size_t>(i)];
        h.nombre = QStringLiteral("Pájaro %1 (%2)").arg(QString::number(h.clave), aves_.identidad.at(i));
        h.mensaje = mensaje;
        hallazgos_ << h;
    }

    void leerPajaros()
    {
        const QString que = QStringLiteral("pájaros");
        const qint64 total = fuente_.cuantosPajaros();
        qint64 hechos = 0;
        progreso(que, 0, total);
        fuente_.forEachBird([&](const Pajaro& p) {
            // The bird's position in the arrays, which is its rank in Id_pajaro order.
            const int i = static_cast<int>(aves_.ids.size());
            aves_.ids.push_back(p.id);
            aves_.padre.push_back(p.asMacho);
            aves_.madre.push_back(p.asHembra);
            aves_.sexo.push_back(p.esMacho);
            // A year that is not four digits is stored as 0, which the year checks skip.
            aves_.anyo.push_back(anyo(p.anyo).value_or(0));
            aves_.identidad << p.identidad().texto();

            // Birds whose identity is empty are neither indexed nor compared, so blank birds raise
            // no duplicate.
            if (!p.identidad().vacia()) {
                const QString clave = claveDe({p.criador, p.anilla, p.anyo});
                // try_emplace keeps the first bird; a later one with the same folded key gets an
                // error naming the first bird's id.
                const auto [it, nueva] = aves_.porIdentidad.try_emplace(clave, i);
                if (!nueva)
                    pajaro(i, Gravedad::Error,
                           QStringLiteral("tiene el mismo criador, anilla y año que el pájaro %1")
                               .arg(aves_.ids[static_cast<std::size_t>(it->second)]));
            }
            // A non-empty variety whose folded text is missing from Variedades gives a warning.
            if (!vacio(p.variedad) && !variedades_.contains(pliegue(p.variedad)))
                pajaro(i, Gravedad::Aviso,
                       QStringLiteral("su variedad «%1» no está en la tabla de variedades").arg(p.variedad));
            if ((++hechos & pasoDeProgreso) == 0)
                progreso(que, hechos, total);
        });
        // The last call reports the records read since the last multiple of 16384.
        progreso(que, hechos, total);
    }

    void comprobarProgenitores()
    {
        const int n = static_cast<int>(aves_.ids.size());
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            const qint64 padre = aves_.padre[k];
            const qint64 madre = aves_.madre[k];
            const int p = aves_.indice(padre);
            const int m = aves_.indice(madre);
            // Only a positive id that resolves to no bird is a dangling link; zero or less means
            // no parent and raises nothing.
            if (padre > 0 && p == PedigreeWalk::unknown)
                pajaro(i, Gravedad::Error,
                       QStringLiteral("su padre (As_macho %1) no está en el registro: ningún pájaro tiene ese "
                                      "Id_pajaro")
                           .arg(padre));
            if (madre > 0 && m == PedigreeWalk::unknown)
                pajaro(i, Gravedad::Error,
                       QStringLiteral("su madre (As_hembra %1) no está en el registro: ningún pájaro tiene ese "
                                      "Id_pajaro")
                           .arg(madre));
            // A bird that is its own parent is told as a loop.
            if (p != PedigreeWalk::unknown && p == m && p != i) {
                // One bird as both parents is reported once and its year is checked as the
                // father's; continue skips the sex checks, since it cannot be both sexes.
                pajaro(i, Gravedad::Error,
                       QStringLiteral("%1 figura a la vez como su padre y como su madre").arg(aves_.nombre(p)));
                comprobarAnyo(i, p, true);
                continue;
            }
            // p == i is a bird linked to itself, which is left to comprobarBucles, so no sex or
            // year finding is added for it.
            if (p != PedigreeWalk::unknown && p != i) {
                comprobarSexo(i, p, true);
                comprobarAnyo(i, p, true);
            }
            if (m != PedigreeWalk::unknown && m != i) {
                comprobarSexo(i, m, false);
                comprobarAnyo(i, m, false);
            }
        }
    }

    // EsMacho -1 is male and 0 female; 10 is worded as undetermined, and any other value is quoted
    // as stored.
    void comprobarSexo(int i, int progenitor, bool esPadre)
    {
        const qint64 sexo = aves_.sexo[static_cast<std::size_t>(progenitor)];
        if (sexo == (esPadre ? -1 : 0))
            return;
        QString registrado;
        if (sexo == -1)
            registrado = QStringLiteral("registrada como macho");
        else if (sexo == 0)
            registrado = QStringLiteral("registrado como hembra");
        else if (sexo == 10)
            registrado = esPadre ? QStringLiteral("registrado con el sexo indeterminado")
                                 : QStringLiteral("registrada con el sexo indeterminado");
        else
            registrado = (esPadre ? QStringLiteral("registrado con el sexo %1") : QStringLiteral("registrada con el sexo %1"))
                             .arg(sexo);
        pajaro(i, Gravedad::Error,
               esPadre ? QStringLiteral("su padre, %1, no es un macho: está %2").arg(aves_.nombre(progenitor), registrado)
                       : QStringLiteral("su madre, %1, no es una hembra: está %2").arg(aves_.nombre(progenitor), registrado));
    }

    // An error when the parent's year equals or follows the young's: young 2020 with a parent of
    // 2020 or 2021 is reported, a parent of 2019 is not; a 0 year on either side skips the check.
    void comprobarAnyo(int i, int progenitor, bool esPadre)
    {
        const int suyo = aves_.anyo[static_cast<std::size_t>(i)];
        const int delProgenitor = aves_.anyo[static_cast<std::size_t>(progenitor)];
        if (suyo == 0 || delProgenitor == 0 || delProgenitor < suyo)
            return;
        pajaro(i, Gravedad::Error,
               QStringLiteral("%1, %2, es del año %3, no anterior al suyo (%4)")
                   .arg(esPadre ? QStringLiteral("su padre") : QStringLiteral("su madre"), aves_.nombre(progenitor))
                   .arg(delProgenitor)
                   .arg(suyo));
    }

    // Each loop once, named by the link most likely typed wrong.
    void comprobarBucles()
    {
        // Every bird is a root of the walk, so any loop is reached whichever bird it starts from.
        PedigreeWalk::Pedigree pedigri;
        const int n = static_cast<int>(aves_.ids.size());
        pedigri.ids = aves_.ids;
        pedigri.sire.resize(static_cast<std::size_t>(n));
        pedigri.dam.resize(static_cast<std::size_t>(n));
        std::vector<int> raices(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            pedigri.sire[k] = aves_.indice(aves_.padre[k]);
            pedigri.dam[k] = aves_.indice(aves_.madre[k]);
            raices[k] = i;
        }
        std::vector<PedigreeWalk::LoopLink> enlaces = PedigreeWalk::walk(pedigri, raices).loops;
        // The walk may give one link more than once; sorting by bird and parent, then unique,
        // leaves each link once.
        std::sort(enlaces.begin(), enlaces.end(), [](const auto& a, const auto& b) {
            return std::tie(a.bird, a.parent) < std::tie(b.bird, b.parent);
        });
        enlaces.erase(std::unique(enlaces.begin(), enlaces.end(),
                                  [](const auto& a, const auto& b) { return a.bird == b.bird && a.parent == b.parent; }),
                      enlaces.end());
        for (const PedigreeWalk::LoopLink& enlace : enlaces) {
            // Told as the father when the bird's sire index is the parent; a bird with that parent
            // as both sire and dam is told as the father.
            const bool esPadre = pedigri.sire[static_cast<std::size_t>(enlace.bird)] == enlace.parent;
            if (enlace.bird == enlace.parent)
                pajaro(enlace.bird, Gravedad::Error,
                       esPadre ? QStringLiteral("figura como su propio padre (As_macho)")
                               : QStringLiteral("figura como su propia madre (As_hembra)"));
            else
                pajaro(enlace.bird, Gravedad::Error,
                       QStringLiteral("bucle en la genealogía: %1, %2, desciende de él")
                           .arg(esPadre ? QStringLiteral("su padre (As_macho)") : QStringLiteral("su madre (As_hembra)"),
                                aves_.nombre(enlace.parent)));
        }
    }

    // ------------------------------------------------------------ pairs

    static QString nombrePareja(const Pareja& p)
    {
        // An absent cage or pair number shows as «sin número».
        const auto numero = [](const std::optional<qint64>& n) {
            return n ? QString::number(*n) : QStringLiteral("sin número");
        };
        return QStringLiteral("Pareja %1 (jaula %2), temporada %3, %4, %5")
            .arg(numero(p.pareja), numero(p.jaula), p.criador, p.aviario, p.anyo);
    }

    void pareja(const Pareja& p, Gravedad gravedad, const QString& mensaje, int puesta = -1)
    {
        Hallazgo h;
        h.gravedad = gravedad;
        h.registro = Registro::Pareja;
        h.clave = p.clave;
        h.nombre = nombrePareja(p);
        // puesta is a zero-based clutch index, or -1 for the pair as a whole; the message counts
        // from one, so index 0 reads «puesta 1».
        h.mensaje = puesta < 0 ? mensaje : QStringLiteral("puesta %1: %2").arg(puesta + 1).arg(mensaje);
        // The season (breeder, aviary, year) lets a finding be grouped with the others of its
        // season.
        h.temporada = {p.criador, p.aviario, p.anyo};
        h.puesta = puesta;
        hallazgos_ << h;
    }

    void leerParejas()
    {
        const QString que = QStringLiteral("parejas");
        const qint64 total = fuente_.cuantasParejas();
        qint64 hechos = 0;
        progreso(que, 0, total);
        fuente_.forEachPair([&](const Pareja& p) {
            // A warning when a non-empty breeder's folded licence is not in Criadores.
            if (!vacio(p.criador) && !licencias_.contains(pliegue(p.criador)))
                pareja(p, Gravedad::Aviso, QStringLiteral("su criador «%1» no está en la tabla de criadores").arg(p.criador));
            comprobarAve(p, p.macho, true);
            comprobarAve(p, p.hembra, false);
            // The pair's year is read once and shared by the date check of every clutch.
            const std::optional<int> suAnyo = anyo(p.anyo);
            for (int k = 0; k < Puestas::cuantas; ++k)
                comprobarPuesta(p, k, suAnyo);
            // Only pairs with a cage or pair number are checked for clashes; two pairs with
            // neither never clash.
            if (p.jaula || p.pareja) {
                const auto numero = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
                // Breeder, aviary, year and both numbers, an absent number as empty, so cage 3
                // without a pair number differs from cage 3 with pair 1.
                const QString clave = claveDe({p.criador, p.aviario, p.anyo, numero(p.jaula), numero(p.pareja)});
                // The first pair with a key is kept; each later one read with it, in row key
                // order, gets the error.
                if (!colocadas_.insert(clave).second)
                    pareja(p, Gravedad::Error,
                           QStringLiteral("tiene la misma jaula (%1) y el mismo número de pareja (%2) que otra pareja "
                                          "de la temporada")
                               .arg(numero(p.jaula), numero(p.pareja)));
            }
            if ((++hechos & pasoDeProgreso) == 0)
                progreso(que, hechos, total);
        });
        progreso(que, hechos, total);
    }

    // A male or female with an empty identity, not yet given, is skipped; otherwise its folded
    // breeder, ring and year are looked up in the birds index, which holds the first bird with
    // them.
    void comprobarAve(const Pareja& p, const Pareja::Ave& ave, bool esMacho)
    {
        const Identidad identidad = ave.identidad();
        if (identidad.vacia())
            return;
        const QString quien = (esMacho ? QStringLiteral("el macho %1") : QStringLiteral("la hembra %1")).arg(identidad.texto());
        const auto it = aves_.porIdentidad.find(claveDe({ave.criador, ave.anilla, ave.anyo}));
        if (it == aves_.porIdentidad.cend()) {
            pareja(p, Gravedad::Aviso, quien + QStringLiteral(" no está en el registro de pájaros"));
            return;
        }
        const int i = it->second;
        const qint64 sexo = aves_.sexo[static_cast<std::size_t>(i)];
        const QString cual = QString::number(aves_.ids[static_cast<std::size_t>(i)]);
        if (sexo == (esMacho ? -1 : 0))
            return;
        // Undetermined (10) is only a warning; the other sex is an error, and any other value is
        // an error quoting it.
        if (sexo == 10)
            pareja(p, Gravedad::Aviso,
                   QStringLiteral("%1 tiene el sexo indeterminado en el registro de pájaros (pájaro %2)").arg(quien, cual));
        else if (sexo == -1 || sexo == 0)
            pareja(p, Gravedad::Error,
                   QStringLiteral("%1 está %2 en el registro de pájaros (pájaro %3)")
                       .arg(quien, esMacho ? QStringLiteral("registrado como hembra") : QStringLiteral("registrada como macho"),
                            cual));
        else
            pareja(p, Gravedad::Error,
                   QStringLiteral("%1 tiene el sexo %2 en el registro de pájaros (pájaro %3)")
                       .arg(quien, QString::number(sexo), cual));
    }

    void comprobarPuesta(const Pareja& p, int k, const std::optional<int>& suAnyo)
    {
        const Puestas::PuestaLeida puesta = Puestas::leer(p.puestas[static_cast<std::size_t>(k)]);
        // The count checks exclude one another and the first to fail is the only one reported: 3
        // eggs and 5 clear eggs gives that error alone. The later two run only when cuentasValidas
        // holds.
        if (puesta.huevos && puesta.hueros && *puesta.hueros > *puesta.huevos)
            pareja(p, Gravedad::Error,
                   QStringLiteral("más hueros (%1) que huevos (%2)").arg(*puesta.hueros).arg(*puesta.huevos), k);
        else if (puesta.cuentasValidas() && *puesta.bajas > puesta.nacidos)
            pareja(p, Gravedad::Error,
                   QStringLiteral("más bajas (%1) que nacidos (%2)").arg(*puesta.bajas).arg(puesta.nacidos), k);
        else if (puesta.cuentasValidas() && puesta.anillas.size() > puesta.vivos)
            pareja(p, Gravedad::Error,
                   QStringLiteral("más anillas (%1) que pájaros vivos (%2)").arg(puesta.anillas.size()).arg(puesta.vivos),
                   k);
        // The date checks run apart from the count checks, so one clutch may get one finding of
        // each.
        const QString& fecha = puesta.textos.fecha;
        // A non-blank date that leer did not turn into a date is an error; a read date is compared
        // with the pair's year only when that year is four digits.
        if (!vacio(fecha) && !puesta.fechaPuesta)
            pareja(p, Gravedad::Error, QStringLiteral("la fecha de puesta «%1» no es una fecha").arg(fecha), k);
        else if (puesta.fechaPuesta && suAnyo && puesta.fechaPuesta->year() != *suAnyo)
            pareja(p, Gravedad::Error,
                   QStringLiteral("la fecha de puesta %1 no es del año de la pareja (%2)")
                       .arg(puesta.fechaPuesta->toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(*suAnyo),
                   k);
    }

    // References to comprobar's arguments, so a Comprobador must not outlive that call.
    CheckSource& fuente_;
    const Progreso& progreso_;
    QSet<QString> licencias_;
    QSet<QString> variedades_;
    Aves aves_;
    Claves colocadas_; // season, cage and pair of the pairs read
    QList<Hallazgo> hallazgos_;
};

} // namespace

QList<Hallazgo> comprobar(CheckSource& fuente, const Progreso& progreso)
{
    // A fresh Comprobador for each call, so nothing is kept from one check to the next.
    return Comprobador(fuente, progreso).comprobar();
}

std::optional<int> anyo(const QString& texto)
{
    // Exactly four ASCII digits once trimmed: " 2021 " gives 2021, while "21" and "2021a" give
    // nothing; "0000" gives 0, which the bird arrays then treat as no year.
    const QString t = texto.trimmed();
    if (t.size() != 4)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toInt();
}

} // namespace torvel::Comprobacion
