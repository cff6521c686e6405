// torvel-store-helper: another process on a data file, for the tests.
//
//   lock FILE
//       Another program that keeps FILE locked: it takes an exclusive lock
//       through plain SQLite, prints "locked" and holds the lock until its
//       standard input closes. Writes nothing into the file.
//   add FILE TAG COUNT
//       Adds COUNT birds to the pajaros table of FILE through the suite's
//       record set, with Criador TAG and Anilla 1, 2, ... COUNT, and prints
//       each number once its bird is stored.
//   edit FILE ID FIELD COUNT
//       Saves COUNT times into one field of the bird ID through the suite's
//       record set, the values FIELD-1 ... FIELD-COUNT, and prints each
//       number once it is stored.
//
// Exit codes: 0 done, 1 bad use, 2 an error of the store (its description
// on standard error).

#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

using namespace torvel;

namespace {

void acknowledge(int number)
{
    std::printf("%d\n", number);
    std::fflush(stdout);
}

int lock(const char* file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 2;
    }
    // In exclusive locking mode the lock taken by the transaction is kept
    // after it ends, so every other connection finds the file busy.
    if (sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 2;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    sqlite3_close(db);
    return 0;
}

int add(const char* file, const char* tag, int count)
{
    RecordSet birds(Database::open(QString::fromLocal8Bit(file)), QStringLiteral("pajaros"));
    for (int n = 1; n <= count; ++n) {
        birds.addNew();
        birds.setValue(QStringLiteral("Criador"), QString::fromLocal8Bit(tag));
        birds.setValue(QStringLiteral("Anilla"), QString::number(n));
        birds.update();
        acknowledge(n);
    }
    return 0;
}

int edit(const char* file, const char* id, const char* field, int count)
{
    RecordSet birds(Database::open(QString::fromLocal8Bit(file)), QStringLiteral("pajaros"));
    const QString criterion = QStringLiteral("Id_pajaro = ") + QString::fromLocal8Bit(id);
    if (!birds.findFirst(criterion))
        throw DataError(DataError::NoCurrentRecord, QStringLiteral("No existe el pájaro ") + QString::fromLocal8Bit(id));
    const QString name = QString::fromLocal8Bit(field);
    for (int n = 1; n <= count; ++n) {
        birds.setValue(name, name + QLatin1Char('-') + QString::number(n));
        birds.update();
        acknowledge(n);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::strcmp(argv[1], "lock") == 0)
            return lock(argv[2]);
        if (argc == 5 && std::strcmp(argv[1], "add") == 0)
            return add(argv[2], argv[3], std::atoi(argv[4]));
        if (argc == 6 && std::strcmp(argv[1], "edit") == 0)
            return edit(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 2;
    }
    std::fprintf(stderr, "uso: torvel-store-helper lock ARCHIVO | add ARCHIVO MARCA N | edit ARCHIVO ID CAMPO N\n");
    return 1;
}
