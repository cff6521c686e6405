/*
 * A separate window listing the findings of a data check. comprobar runs Comprobacion over a
 * StoreCheck of the location under a busy pointer, keeps the findings in hallazgos_, fills the
 * list and brings the window forward. Each row remembers its finding's index; a double click or
 * Enter passes that finding to the irA_ callback. The summary counts Error findings as errors and
 * every other finding as a warning.
 */
#include "ui/frmComprobar.h"

#include "domain/Comprobacion.h"
#include "store/StoreCheck.h"
#include "ui/BusyPointer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvel {

namespace {

// The index is stored on each row so a row maps back to its finding even if the list reorders.
constexpr int filaDeHallazgo = Qt::UserRole; // the row's index in hallazgos_

} // namespace

// Qt::Window makes it a top-level window while it stays a child of the register, so it is
// destroyed with it.
frmComprobar::frmComprobar(QWidget* registro, IrA irA) : QWidget(registro, Qt::Window), irA_(std::move(irA))
{
    setObjectName(QStringLiteral("frmComprobar"));
    setWindowTitle(QStringLiteral("Comprobar datos"));

    lblResumen = new QLabel(this);
    lblResumen->setObjectName(QStringLiteral("lblResumen"));
    lstHallazgos = new QTreeWidget(this);
    lstHallazgos->setObjectName(QStringLiteral("lstHallazgos"));
    lstHallazgos->setHeaderLabels({QStringLiteral("Gravedad"), QStringLiteral("Registro"), QStringLiteral("Mensaje")});
    lstHallazgos->setRootIsDecorated(false);
    lstHallazgos->setUniformRowHeights(true);
    lstHallazgos->setAllColumnsShowFocus(true);
    lstHallazgos->header()->setStretchLastSection(true);
    // The filter catches Enter on the list; see eventFilter.
    lstHallazgos->installEventFilter(this);
    connect(lstHallazgos, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir(item); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblResumen);
    layout->addWidget(lstHallazgos);
    resize(900, 420);
}

void frmComprobar::comprobar(const std::shared_ptr<const DataLocation>& location)
{
    {
        // The busy pointer lasts only for the inner block, so it is gone before the window shows.
        const BusyPointer::Scope busy;
        StoreCheck fuente(location);
        hallazgos_ = Comprobacion::comprobar(fuente);
    }
    mostrar();
    show();
    raise();
    activateWindow();
    lstHallazgos->setFocus();
}

void frmComprobar::mostrar()
{
    // Cleared first so running the check again replaces the rows.
    lstHallazgos->clear();
    int errores = 0;
    QList<QTreeWidgetItem*> filas;
    filas.reserve(hallazgos_.size());
    for (int i = 0; i < hallazgos_.size(); ++i) {
        const Hallazgo& h = hallazgos_.at(i);
        if (h.gravedad == Hallazgo::Gravedad::Error)
            ++errores;
        auto* fila = new QTreeWidgetItem({Hallazgo::texto(h.gravedad), h.nombre, h.mensaje});
        fila->setData(0, filaDeHallazgo, i);
        filas << fila;
    }
    // All rows added in one call rather than one by one.
    lstHallazgos->addTopLevelItems(filas);
    lstHallazgos->resizeColumnToContents(0);
    // The record column is fixed at 320 pixels; the last column takes the rest.
    lstHallazgos->setColumnWidth(1, 320);
    // The first row is made current so Enter works at once.
    if (!filas.isEmpty())
        lstHallazgos->setCurrentItem(filas.first());
    // With 5 findings of which 2 are errors, the summary reads "2 errores y 3 avisos."
    const int avisos = int(hallazgos_.size()) - errores;
    lblResumen->setText(hallazgos_.isEmpty()
                            ? QStringLiteral("No se ha encontrado nada que corregir.")
                            : QStringLiteral("%1 %2 y %3 %4. Pulse Intro o haga doble clic en una fila para ir al "
                                             "registro.")
                                  .arg(errores)
                                  .arg(errores == 1 ? QStringLiteral("error") : QStringLiteral("errores"))
                                  .arg(avisos)
                                  .arg(avisos == 1 ? QStringLiteral("aviso") : QStringLiteral("avisos")));
}

void frmComprobar::abrir(QTreeWidgetItem* item)
{
    // Nothing happens without an item or without a callback.
    if (!item || !irA_)
        return;
    const int i = item->data(0, filaDeHallazgo).toInt();
    // The bounds check skips an index that no longer fits hallazgos_.
    if (i >= 0 && i < hallazgos_.size())
        irA_(hallazgos_.at(i));
}

bool frmComprobar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstHallazgos && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            abrir(lstHallazgos->currentItem());
            // Returning true consumes the key so the tree does not handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvel
