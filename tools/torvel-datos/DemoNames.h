#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvel::datos {

// The word lists the demo data is drawn from: Spanish names, places and the
// canary and finch varieties a breeder keeps.
namespace DemoNames {

struct Town {
    QString poblacion;
    QString provincia;
    int postcode;       // the first postcode of the town
    QString phonePrefix; // three digits
};

const QStringList& maleFirstNames();
const QStringList& femaleFirstNames();
const QStringList& surnames();
const QList<Town>& towns();
const QStringList& streets();
const QStringList& aviaryNames();
const QStringList& mailDomains();
const QStringList& varieties();
const QStringList& birdNotes();
const QStringList& pairNotes();

// A name as it can stand in an e-mail or web address: lower case, no
// accents, letters and digits only ("Aviario El Jilguero" -> "aviarioeljilguero").
QString slug(const QString& text);

} // namespace DemoNames
} // namespace torvel::datos
