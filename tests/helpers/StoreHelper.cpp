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
//   churn FILE TAG COUNT
//       As add, but as a window with its dialogs does: the file is held by
//       several connections, and before each save another one is opened
//       and closed again.
//   window FILE TAG
//       Opens FILE as a register window does (several connections, each
//       through the suite's open), prints "ready", then reads commands from
//       standard input: "open" opens and closes one more connection and
//       prints "opened"; "save N" adds the bird TAG/N and prints N once it
//       is stored.
//   peek FILE
//       Opens FILE read-only through the suite, counts its birds and closes
//       it, as a short-lived reader does.
//   touch FILE
//       Does what peek does, again and again, until it is killed.
//   keep FILE TAG COUNT
//       As add, but a lost connection to a server does not end it: it waits
//       for the server, looks whether the bird it was saving is stored, as a
//       user told of the lost connection would, and saves it again if not.
//       Each lost connection is told on standard error.
//   contend FILE ID FIELD VALUE
//       Shows the bird ID, prints "ready", and at a line on standard input
//       saves VALUE into FIELD: prints "saved", or "refused" when another
//       program changed the field since it was shown.
//
// FILE is a file's path, or "servidor=" and the connection string of a
// server, whose parejas.mdb is then used.
//
// Exit codes: 0 done, 1 bad use, 2 an error of the store (its description
// on standard error).

#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/pg/ServerLocation.h"

#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace torvel;

namespace {

std::shared_ptr<Database> openData(const QString& where, bool readOnly = false)
{
    if (where.startsWith(QLatin1String("servidor=")))
        return ServerLocation(where.mid(9)).open(Schema::parejasFile, readOnly);
    return Database::open(where, readOnly);
}

void acknowledge(int number)
{
    std::printf("%d\n", number);
    std::fflush(stdout);
}

void addBird(RecordSet& birds, const char* tag, int n)
{
    birds.addNew();
    birds.setValue(QStringLiteral("Criador"), QString::fromLocal8Bit(tag));
    birds.setValue(QStringLiteral("Anilla"), QString::number(n));
    birds.update();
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
    RecordSet birds(openData(QString::fromLocal8Bit(file)), QStringLiteral("pajaros"));
    for (int n = 1; n <= count; ++n) {
        addBird(birds, tag, n);
        acknowledge(n);
    }
    return 0;
}

int peek(const char* file)
{
    const RecordSet birds(openData(QString::fromLocal8Bit(file), true), QStringLiteral("pajaros"));
    std::printf("%d\n", birds.recordCount());
    return 0;
}

// The connections a register window keeps on its file: the register, a
// read-only search source and the pairs table.
struct WindowConnections {
    explicit WindowConnections(const QString& path)
        : birds(openData(path), QStringLiteral("pajaros")),
          search(openData(path, true), QStringLiteral("pajaros")),
          pairs(openData(path), QStringLiteral("parejas"))
    {
    }
    RecordSet birds;
    RecordSet search;
    RecordSet pairs;
};

void openAndClose(const QString& path)
{
    const RecordSet dialog(openData(path, true), QStringLiteral("pajaros"));
    (void)dialog.recordCount();
}

int touch(const char* file)
{
    const QString path = QString::fromLocal8Bit(file);
    for (;;) {
        openAndClose(path);
        usleep(2000);
    }
}

int churn(const char* file, const char* tag, int count)
{
    const QString path = QString::fromLocal8Bit(file);
    WindowConnections window(path);
    for (int n = 1; n <= count; ++n) {
        openAndClose(path);
        addBird(window.birds, tag, n);
        acknowledge(n);
    }
    return 0;
}

int window(const char* file, const char* tag)
{
    const QString path = QString::fromLocal8Bit(file);
    WindowConnections window(path);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "open") {
            openAndClose(path);
            std::printf("opened\n");
            std::fflush(stdout);
        } else if (line.rfind("save ", 0) == 0) {
            const int n = std::atoi(line.c_str() + 5);
            addBird(window.birds, tag, n);
            acknowledge(n);
        }
    }
    return 0;
}

bool isStored(const QString& path, const char* tag, int n)
{
    RecordSet found(openData(path, true), QStringLiteral("pajaros"));
    return found.findFirst(QStringLiteral("Criador = '%1' and Anilla = '%2'").arg(QString::fromLocal8Bit(tag)).arg(n));
}

int keep(const char* file, const char* tag, int count)
{
    const QString path = QString::fromLocal8Bit(file);
    std::unique_ptr<RecordSet> birds;
    for (int n = 1; n <= count;) {
        try {
            if (!birds)
                birds = std::make_unique<RecordSet>(openData(path), QStringLiteral("pajaros"));
            if (birds->editMode() != RecordSet::EditMode::AddNew || !isStored(path, tag, n)) {
                addBird(*birds, tag, n);
            } else {
                birds->cancelUpdate();
            }
            acknowledge(n++);
        } catch (const DataError& e) {
            if (e.number() != DataError::ConnectionLost)
                throw;
            std::fprintf(stderr, "conexión perdida\n");
            QThread::msleep(100); // the next statement connects again
        }
    }
    return 0;
}

int contend(const char* file, const char* id, const char* field, const char* value)
{
    RecordSet birds(openData(QString::fromLocal8Bit(file)), QStringLiteral("pajaros"));
    if (!birds.findFirst(QStringLiteral("Id_pajaro = ") + QString::fromLocal8Bit(id)))
        throw DataError(DataError::NoCurrentRecord, QStringLiteral("No existe el pájaro ") + QString::fromLocal8Bit(id));
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    try {
        birds.setValue(QString::fromLocal8Bit(field), QString::fromLocal8Bit(value));
        birds.update();
        std::printf("saved\n");
    } catch (const DataError& e) {
        if (e.number() != DataError::Conflict)
            throw;
        std::printf("refused\n");
    }
    std::fflush(stdout);
    return 0;
}

int edit(const char* file, const char* id, const char* field, int count)
{
    RecordSet birds(openData(QString::fromLocal8Bit(file)), QStringLiteral("pajaros"));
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
        if (argc == 5 && std::strcmp(argv[1], "churn") == 0)
            return churn(argv[2], argv[3], std::atoi(argv[4]));
        if (argc == 4 && std::strcmp(argv[1], "window") == 0)
            return window(argv[2], argv[3]);
        if (argc == 3 && std::strcmp(argv[1], "peek") == 0)
            return peek(argv[2]);
        if (argc == 3 && std::strcmp(argv[1], "touch") == 0)
            return touch(argv[2]);
        if (argc == 5 && std::strcmp(argv[1], "keep") == 0)
            return keep(argv[2], argv[3], std::atoi(argv[4]));
        if (argc == 6 && std::strcmp(argv[1], "contend") == 0)
            return contend(argv[2], argv[3], argv[4], argv[5]);
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 2;
    }
    std::fprintf(stderr, "uso: torvel-store-helper lock ARCHIVO | add ARCHIVO MARCA N | edit ARCHIVO ID CAMPO N | "
                         "churn ARCHIVO MARCA N | window ARCHIVO MARCA | peek ARCHIVO | touch ARCHIVO | keep ARCHIVO MARCA N | "
                         "contend ARCHIVO ID CAMPO VALOR\n");
    return 1;
}
