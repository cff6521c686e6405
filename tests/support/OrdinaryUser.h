#pragma once

#include <QTest>

namespace torvel::test {

// Root reads and writes through every permission bit, so a check of
// read-only files and folders means nothing when the tests run as root, as
// they do on the build machine. Called first in main(), before anything
// else starts: a process that runs as root becomes the user "nobody" for
// good (it and every process it starts), provided that user can reach the
// test programs and the tools they start; otherwise nothing changes.
void becomeOrdinaryUser(const char* argv0);

// True when permission bits bind this process (it does not run as root).
bool isOrdinaryUser();

} // namespace torvel::test

// The main() of a test program whose cases need an ordinary user: QTEST_MAIN's
// (or QTEST_GUILESS_MAIN's, with QCoreApplication), after becomeOrdinaryUser.
#define TORVEL_TEST_MAIN_AS_ORDINARY_USER(Application, TestObject) \
    int main(int argc, char** argv) \
    { \
        torvel::test::becomeOrdinaryUser(argv[0]); \
        Application app(argc, argv); \
        TestObject test; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&test, argc, argv); \
    }
