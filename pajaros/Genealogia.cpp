/*
 * Builds, without widgets, what the genealogy tab draws. ascendencia walks up to four generations
 * of ancestors in heap order through a look-up the caller supplies, and fills the Ids array the
 * caller keeps. repetidos reads that same array back through each node's key to find birds that
 * appear more than once, so it needs the ids from the same ascendencia call. consultaDescendencia
 * writes the query of a bird's young, and the text and number helpers serve both walks.
 */
#include "Genealogia.h"

#include <limits>

namespace torvel {

namespace {

// An id outside the qint32 range becomes 0, which ascendencia treats as an unknown parent and
// never looks up.
qint32 comoId(qint64 value)
{
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return 0;
    return static_cast<qint32>(value);
}

QString clave(int index)
{
    return QStringLiteral("N") + QString::number(index);
}

} // namespace

const std::array<int, Genealogia::Posiciones - 1>& Genealogia::ordenVisita()
{
    // Each position comes after its child (i-1)/2, e.g. 8 after 3 and 3 after 1, so the loop below
    // already knows whether the child was found.
    static const std::array<int, Posiciones - 1> orden = {1, 3, 7, 8, 4, 9, 10, 2, 5, 11, 12, 6, 13, 14};
    return orden;
}

QList<NodoGenealogia> Genealogia::ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids,
                                              const Buscar& buscar)
{
    ids[0] = comoId(id);
    ids[1] = comoId(ave.asMacho);
    ids[2] = comoId(ave.asHembra);

    QList<NodoGenealogia> nodos;
    nodos.append({clave(0), QString(), texto(ave), imagen(ave.esMacho)});

    // When a position's child was not found, the position is skipped and its ids entry keeps what
    // it held; only positions present in the returned nodes carry meaning.
    std::array<bool, Posiciones> encontrado{};
    encontrado[0] = true;
    for (int i : ordenVisita()) {
        const int hijo = (i - 1) / 2;
        if (!encontrado[hijo] || ids[i] == 0)
            continue;
        const std::optional<AveGenealogia> antepasado = buscar(ids[i]);
        if (!antepasado)
            continue;
        encontrado[i] = true;
        nodos.append({clave(i), clave(hijo), texto(*antepasado), imagen(antepasado->esMacho)});
        // The great-grandparents do not read their own parents.
        if (i <= 6) {
            // The parents of position i go to 2i+1 and 2i+2; for i=6 these are 13 and 14, the last
            // slots.
            ids[2 * i + 1] = comoId(antepasado->asMacho);
            ids[2 * i + 2] = comoId(antepasado->asHembra);
        }
    }
    return nodos;
}

QHash<QString, int> Genealogia::repetidos(const QList<NodoGenealogia>& nodos, const Ids& ids)
{
    const auto idDe = [&ids](const NodoGenealogia& n) {
        // Key "N3" gives 3; "N-1" or any index outside 0..14 gives 0 and is not counted.
        const int i = n.key.mid(1).toInt();
        return i >= 0 && i < Posiciones ? ids[i] : 0;
    };
    QHash<qint32, int> veces;
    for (const NodoGenealogia& n : nodos)
        if (idDe(n) != 0)
            ++veces[idDe(n)];
    QHash<QString, int> repetidos;
    for (const NodoGenealogia& n : nodos)
        if (veces.value(idDe(n)) > 1)
            repetidos.insert(n.key, veces.value(idDe(n)));
    return repetidos;
}

QString Genealogia::consultaDescendencia(const QString& esMacho, const QString& id)
{
    const qint64 sexo = numeroInicial(esMacho);
    // A sex of 10 gives no query; -1 selects by As_macho, and any other value, 0 included, selects
    // by As_hembra.
    if (sexo == 10 || id.trimmed().isEmpty())
        return QString();
    const QString campo = sexo == -1 ? QStringLiteral(" (pajaros.As_macho=")
                                     : QStringLiteral(" (pajaros.As_hembra=");
    return QStringLiteral("SELECT PAJAROS.* From Pajaros Where") + campo
         + numeroConSigno(numeroInicial(id)) + QStringLiteral(")");
}

QString Genealogia::texto(const AveGenealogia& ave)
{
    return ave.criador + QLatin1Char('|') + ave.anilla + QLatin1Char('|') + ave.anyo;
}

int Genealogia::imagen(const QString& esMacho)
{
    switch (numeroInicial(esMacho)) {
    case -1: return 1;
    case 0: return 2;
    case 10: return 3;
    default: return 0;
    }
}

qint64 Genealogia::numeroInicial(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negativo = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negativo = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 valor = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        // Stops before valor*10 could overflow; any remaining digits are ignored.
        if (valor > std::numeric_limits<qint64>::max() / 10 - 10)
            break;
        valor = valor * 10 + (text.at(i).unicode() - '0');
    }
    return negativo ? -valor : valor;
}

QString Genealogia::numeroConSigno(qint64 value)
{
    // 5 gives " 5" and -5 gives "-5", so the query ends in "= 5)" or "=-5)".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace torvel
