#pragma once

#include "domain/Hallazgo.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvel {

class DataLocation;

// "Comprobar datos": the findings of the check of the records, one row per
// finding (severity, record, message), in a window of its own beside the
// register that opened it. Enter or a double click on a row hands its
// finding to the register, which goes to the record. It changes nothing.
class frmComprobar : public QWidget {
    Q_OBJECT
public:
    using IrA = std::function<void(const Hallazgo&)>;

    frmComprobar(QWidget* registro, IrA irA);

    // Checks the data of the location and shows what it found, the window
    // raised. Throws DataError when the data cannot be read.
    void comprobar(const std::shared_ptr<const DataLocation>& location);

    const QList<Hallazgo>& hallazgos() const { return hallazgos_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar();
    void abrir(QTreeWidgetItem* item);

    IrA irA_;
    QLabel* lblResumen;
    QTreeWidget* lstHallazgos;
    QList<Hallazgo> hallazgos_;
};

} // namespace torvel
