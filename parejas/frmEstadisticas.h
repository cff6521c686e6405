#pragma once

#include "domain/Estadisticas.h"
#include "domain/Sesion.h"
#include "ui/RegisterWindow.h"

#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace torvel {

class DataLocation;
class Document;
class StatisticsChart;
class StatisticsModel;

// The statistics of a session's breeder in its aviary, opened from the
// pairs register: this season pair by pair with its totals, the same by
// variety of the male, the female or the couple, every season side by
// side, and charts drawn from the same models as the tables. Each table
// is exported as CSV; the whole is printed or saved as PDF.
class frmEstadisticas : public RegisterWindow {
    Q_OBJECT
public:
    // The tabs, in order.
    enum Pestana { EstaTemporada, PorVariedad, AnyoAAnyo, Graficos };

    // parejasFile: the logical name of the pairs' file at location.
    frmEstadisticas(const Sesion& sesion, std::shared_ptr<const DataLocation> location, const QString& parejasFile,
                    QWidget* parent = nullptr);
    ~frmEstadisticas() override;

    // Reads the statistics again from what is stored and shows them. False
    // when they could not be read (the user was told why).
    bool cargar();

    const Estadisticas& estadisticas() const { return estadisticas_; }
    Estadisticas::Segun segun() const;

private:
    QList<Command> comandos();
    QTableView* tabla(QWidget* parent, const QString& name, StatisticsModel* model, bool sortable);
    QTableView* total(QWidget* parent, const QString& name, StatisticsModel* model, QTableView* above);
    void mostrar();
    void mostrarVariedades();

    // The whole statistics on paper, as they stand.
    std::unique_ptr<Document> documento() const;

private:
    TablaEstadistica tablaEnVista() const;
    QString nombreCsv() const;

    // Commands.
    void exportarCsv();

    Sesion sesion_;
    std::shared_ptr<const DataLocation> location_;
    QString parejasFile_;
    Estadisticas estadisticas_;

    QLabel* lblSesion;
    QTabWidget* tabEstadisticas;
    StatisticsModel* parejas_;
    StatisticsModel* parejasTotal_;
    StatisticsModel* variedades_;
    StatisticsModel* variedadesTotal_;
    StatisticsModel* anyos_;
    StatisticsModel* meses_;
    StatisticsModel* mesesTotal_;
    QTableView* tblParejas;
    QTableView* tblVariedades;
    QTableView* tblAnyos;
    QTableView* tblMeses;
    QComboBox* cboSegun;
    StatisticsChart* chtCifras;
    StatisticsChart* chtTasas;
    StatisticsChart* chtMeses;
};

} // namespace torvel
