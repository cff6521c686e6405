// Hostile text in the boxes of the keeper whose text goes into a statement:
// the find dialog and the variety's name. Matched as typed (the find by
// the beginning of the key, the user's wildcards included); no error shown,
// nothing else found or changed.

#include "frmVariedades.h"
#include "support/HostileKeeper.h"

#include <QApplication>

using namespace torvel;
using namespace torvel::test;

namespace {

const KeeperTable kTabla{Schema::variedadFile, "Variedades", "Variedad", "Variedad",
                         "Ya hay una variedad «%1»; no se ha guardado.", "La variedad «%1»"};

} // namespace

class tst_TextoHostil : public QObject {
    Q_OBJECT

private slots:
    void busqueda_data() { addHostileRows(); }
    void busqueda()
    {
        QFETCH(QString, text);
        QFETCH(bool, wildcard);
        checkKeeperFind<frmVariedades>(kTabla, text, wildcard);
    }
    void clave_data() { addHostileRows(); }
    void clave()
    {
        QFETCH(QString, text);
        checkKeeperKey<frmVariedades>(kTabla, text);
    }
};

QTEST_MAIN(tst_TextoHostil)
#include "tst_textohostil.moc"
