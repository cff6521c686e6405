/*
 * Holds the fixed word lists the demo generator draws from, plus a helper that reduces a name to
 * an ASCII-only token. Each list is a function-local static, built on its first call and then
 * returned by const reference, so every caller shares one copy for the life of the program and
 * nothing is rebuilt. Every list here is non-empty. When an entry is chosen by a random index
 * below the list's size, reordering, adding or removing entries changes what the same seed yields.
 */
#include "DemoNames.h"

using namespace Qt::StringLiterals;

namespace torvel::datos::DemoNames {

const QStringList& maleFirstNames()
{
    // Built once, on the first call; C++ makes that first initialisation thread-safe, so
    // concurrent first calls still produce a single list.
    static const QStringList names{
        u"José"_s, u"Antonio"_s, u"Manuel"_s, u"Francisco"_s, u"Juan"_s, u"David"_s,
        u"Javier"_s, u"Carlos"_s, u"Miguel"_s, u"Rafael"_s, u"Pedro"_s, u"Ángel"_s,
        u"Luis"_s, u"Fernando"_s, u"Jesús"_s, u"Sergio"_s, u"Alberto"_s, u"Ramón"_s,
        u"Andrés"_s, u"Joaquín"_s, u"Vicente"_s, u"Emilio"_s, u"Julián"_s, u"Tomás"_s,
    };
    return names;
}

const QStringList& femaleFirstNames()
{
    static const QStringList names{
        u"María"_s, u"Carmen"_s, u"Ana"_s, u"Isabel"_s, u"Dolores"_s, u"Pilar"_s,
        u"Lucía"_s, u"Elena"_s, u"Rosa"_s, u"Teresa"_s, u"Cristina"_s, u"Marta"_s,
        u"Laura"_s, u"Mercedes"_s, u"Concepción"_s, u"Inés"_s, u"Raquel"_s, u"Begoña"_s,
    };
    return names;
}

const QStringList& surnames()
{
    // Several entries carry accents or ñ, which slug() reduces to plain ASCII (Muñoz -> munoz).
    static const QStringList names{
        u"García"_s, u"Fernández"_s, u"González"_s, u"Rodríguez"_s, u"López"_s,
        u"Martínez"_s, u"Sánchez"_s, u"Pérez"_s, u"Gómez"_s, u"Martín"_s,
        u"Jiménez"_s, u"Ruiz"_s, u"Hernández"_s, u"Díaz"_s, u"Moreno"_s,
        u"Muñoz"_s, u"Álvarez"_s, u"Romero"_s, u"Alonso"_s, u"Gutiérrez"_s,
        u"Navarro"_s, u"Torres"_s, u"Domínguez"_s, u"Vázquez"_s, u"Ramos"_s,
        u"Gil"_s, u"Ramírez"_s, u"Serrano"_s, u"Blanco"_s, u"Molina"_s,
        u"Castro"_s, u"Ortega"_s, u"Rubio"_s, u"Marín"_s, u"Sanz"_s,
        u"Núñez"_s, u"Iglesias"_s, u"Medina"_s, u"Garrido"_s, u"Cortés"_s,
        u"Santos"_s, u"Castillo"_s, u"Lozano"_s, u"Guerrero"_s, u"Cano"_s,
        u"Prieto"_s, u"Méndez"_s, u"Cruz"_s, u"Calvo"_s, u"Gallego"_s,
        u"Peña"_s, u"Ibáñez"_s, u"Carmona"_s, u"Benítez"_s, u"Orellana"_s,
    };
    return names;
}

const QList<Town>& towns()
{
    // Each Town is brace-initialised in field order: poblacion, provincia, postcode, phonePrefix.
    // Several towns share a provincia or a prefix, so neither field identifies a town. Postcodes
    // are int literals with no leading zero, because C++ would read a literal such as 04001 as
    // octal; codes below 10000 therefore have four digits here, and any five-digit text form has
    // to be padded.
    static const QList<Town> list{
        {u"Sevilla"_s, u"Sevilla"_s, 41001, u"954"_s},
        {u"Dos Hermanas"_s, u"Sevilla"_s, 41700, u"955"_s},
        {u"Córdoba"_s, u"Córdoba"_s, 14001, u"957"_s},
        {u"Málaga"_s, u"Málaga"_s, 29001, u"952"_s},
        {u"Granada"_s, u"Granada"_s, 18001, u"958"_s},
        {u"Jerez de la Frontera"_s, u"Cádiz"_s, 11401, u"956"_s},
        {u"Huelva"_s, u"Huelva"_s, 21001, u"959"_s},
        {u"Almería"_s, u"Almería"_s, 4001, u"950"_s},
        {u"Jaén"_s, u"Jaén"_s, 23001, u"953"_s},
        {u"Valencia"_s, u"Valencia"_s, 46001, u"963"_s},
        {u"Elche"_s, u"Alicante"_s, 3201, u"965"_s},
        {u"Murcia"_s, u"Murcia"_s, 30001, u"968"_s},
        {u"Cartagena"_s, u"Murcia"_s, 30201, u"968"_s},
        {u"Albacete"_s, u"Albacete"_s, 2001, u"967"_s},
        {u"Madrid"_s, u"Madrid"_s, 28001, u"915"_s},
        {u"Alcalá de Henares"_s, u"Madrid"_s, 28801, u"918"_s},
        {u"Getafe"_s, u"Madrid"_s, 28901, u"916"_s},
        {u"Toledo"_s, u"Toledo"_s, 45001, u"925"_s},
        {u"Badajoz"_s, u"Badajoz"_s, 6001, u"924"_s},
        {u"Salamanca"_s, u"Salamanca"_s, 37001, u"923"_s},
        {u"Valladolid"_s, u"Valladolid"_s, 47001, u"983"_s},
        {u"León"_s, u"León"_s, 24001, u"987"_s},
        {u"Burgos"_s, u"Burgos"_s, 9001, u"947"_s},
        {u"Zaragoza"_s, u"Zaragoza"_s, 50001, u"976"_s},
        {u"Logroño"_s, u"La Rioja"_s, 26001, u"941"_s},
        {u"Pamplona"_s, u"Navarra"_s, 31001, u"948"_s},
        {u"Bilbao"_s, u"Vizcaya"_s, 48001, u"944"_s},
        {u"Santander"_s, u"Cantabria"_s, 39001, u"942"_s},
        {u"Oviedo"_s, u"Asturias"_s, 33001, u"985"_s},
        {u"Gijón"_s, u"Asturias"_s, 33201, u"985"_s},
        {u"A Coruña"_s, u"A Coruña"_s, 15001, u"981"_s},
        {u"Vigo"_s, u"Pontevedra"_s, 36201, u"986"_s},
        {u"Lleida"_s, u"Lleida"_s, 25001, u"973"_s},
        {u"Tarragona"_s, u"Tarragona"_s, 43001, u"977"_s},
        {u"Palma"_s, u"Illes Balears"_s, 7001, u"971"_s},
        {u"Las Palmas de Gran Canaria"_s, u"Las Palmas"_s, 35001, u"928"_s},
        {u"Santa Cruz de Tenerife"_s, u"Santa Cruz de Tenerife"_s, 38001, u"922"_s},
    };
    return list;
}

const QStringList& streets()
{
    static const QStringList names{
        u"Calle Mayor"_s, u"Avenida de la Constitución"_s, u"Calle Real"_s,
        u"Plaza de España"_s, u"Calle San Antonio"_s, u"Camino del Molino"_s,
        u"Calle de la Iglesia"_s, u"Avenida de Andalucía"_s, u"Calle Nueva"_s,
        u"Calle del Sol"_s, u"Calle Cervantes"_s, u"Paseo de la Alameda"_s,
        u"Calle Jardines"_s, u"Carretera de la Estación"_s, u"Calle Huertas"_s,
        u"Calle Nuestra Señora del Carmen"_s, u"Travesía del Pozo"_s,
    };
    return names;
}

const QStringList& aviaryNames()
{
    static const QStringList names{
        u"Aviario El Jilguero"_s, u"Canaricultura Los Olivos"_s, u"Aviario La Alborada"_s,
        u"Criadero El Pinar"_s, u"Aviario Santa Lucía"_s, u"Canarios del Guadalquivir"_s,
        u"Aviario La Huerta"_s, u"Aviario Monte Alto"_s, u"Pájaros del Sur"_s,
        u"Aviario Las Palmeras"_s, u"Criadero La Vega"_s, u"Aviario El Mirador"_s,
    };
    return names;
}

const QStringList& mailDomains()
{
    // Bare domain names without a leading '@'.
    static const QStringList names{
        u"correo.es"_s, u"gmail.com"_s, u"telefonica.net"_s, u"hotmail.com"_s, u"yahoo.es"_s,
    };
    return names;
}

const QStringList& varieties()
{
    // Variety names kept exactly as a breeder would write them, with their mixed letter case and
    // accents.
    static const QStringList names{
        u"Amarillo intenso"_s, u"Amarillo nevado"_s, u"Amarillo mosaico"_s,
        u"Blanco dominante"_s, u"Blanco recesivo"_s, u"Rojo intenso"_s, u"Rojo nevado"_s,
        u"Lipocromo rojo"_s, u"Mosaico rojo"_s, u"Marfil"_s, u"Verde"_s, u"Bronce"_s,
        u"Agata"_s, u"Agata mosaico rojo"_s, u"Isabela"_s, u"Isabela amarillo"_s,
        u"Pastel"_s, u"Ópalo"_s, u"Satinado"_s, u"Feo"_s, u"Topacio"_s, u"Onix"_s,
        u"Eumo"_s, u"Cobalto"_s, u"Gloster"_s, u"Lizard"_s, u"Timbrado español"_s,
        u"Malinois"_s, u"Roller"_s, u"Border"_s, u"Fife fancy"_s, u"Yorkshire"_s,
        u"Norwich"_s, u"Frisado del Sur"_s, u"Rizado de París"_s, u"Raza española"_s,
        u"Jilguero"_s, u"Verderón"_s, u"Pardillo"_s, u"Mixto de jilguero"_s,
    };
    return names;
}

const QStringList& birdNotes()
{
    // One note contains double quotes, written escaped here, so a note's text can hold quote
    // characters.
    static const QStringList notes{
        u"Buen cantor"_s,
        u"Comprado en la feria de otoño"_s,
        u"Cedido por un socio del club"_s,
        u"Plumaje excelente, buena postura"_s,
        u"Ojo rojo"_s,
        u"Cola algo corta"_s,
        u"Buen reproductor"_s,
        u"Muy manso"_s,
        u"Repetir el cruce"_s,
        u"Mancha blanca en el ala izquierda"_s,
        u"Premiado en el concurso provincial"_s,
        u"Le llaman \"el Tenor\""_s,
    };
    return notes;
}

const QStringList& pairNotes()
{
    // One note contains a newline, so a note can span two lines.
    static const QStringList notes{
        u"Pareja muy tranquila"_s,
        u"La hembra abandona el nido, vigilar"_s,
        u"Buena pareja, repetir el año que viene"_s,
        u"Primera puesta con muchos huevos claros.\nCambiar el macho si se repite."_s,
        u"Se separan tras la segunda puesta"_s,
        u"Dar pasta de cría con huevo"_s,
    };
    return notes;
}

// Decomposes the text to Unicode form D, which splits an accented letter into its base letter and
// a combining mark, then keeps only ASCII letters and digits, lower-cased. The marks fail both
// tests and drop out: "Peña" -> "pena". Spaces, punctuation and non-ASCII letters with no such
// decomposition are dropped too, so the result can be empty; empty input gives an empty string.
QString slug(const QString& text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toLower();
    }
    return out;
}

} // namespace torvel::datos::DemoNames
