// Hostile text in the boxes of the keeper whose text goes into a statement:
// the find dialog and the breeder's licence. Matched as typed (the find by
// the beginning of the key, the user's wildcards included); no error shown,
// nothing else found or changed.

#include "frmCriadores.h"
#include "support/HostileKeeper.h"

#include <QApplication>

using namespace torvel;
using namespace torvel::test;

namespace {

const KeeperTable kTabla{Schema::criadoresFile, "Criadores", "Licencia", "Criador",
                         "Ya hay un criador con la licencia «%1»; no se ha guardado.", "El criador «%1»"};

} // namespace

class tst_TextoHostil : public QObject {
    Q_OBJECT

private slots:
    void busqueda_data() { addHostileRows(); }
    void busqueda()
    {
        QFETCH(QString, text);
        QFETCH(bool, wildcard);
        checkKeeperFind<frmCriadores>(kTabla, text, wildcard);
    }
    void clave_data() { addHostileRows(); }
    void clave()
    {
        QFETCH(QString, text);
        checkKeeperKey<frmCriadores>(kTabla, text);
    }
};

QTEST_MAIN(tst_TextoHostil)
#include "tst_textohostil.moc"
