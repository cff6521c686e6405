#pragma once

#include "store/InbreedingReader.h"
#include "ui/FormBinding.h"
#include "ui/LookUp.h"
#include "ui/SuiteDialog.h"

#include <QString>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace torvel {

class InbreedingBand;
class RecordNavigator;
class RecordSource;

// One bird of the couple as the assistant shows it.
struct AveElegida {
    QString criador;     // Text1
    QString anilla;      // Text2
    QString anyo;        // Text3
    QString variedad;    // Text7
    QString procedencia; // Text4: "Apellidos, Nombre" of its breeder
};

// The couple handed to the pairs register: index 0 the male, 1 the female.
using ParejaElegida = std::array<AveElegida, 2>;

// The pair-forming assistant: the candidate males and females side by
// side, each list on its own browser with the bird's breeder by name, a
// filter that narrows both lists, and "&Aceptar", which hands back the male
// and the female shown. Under the lists, the inbreeding their young would
// have, on a coloured band, with the common ancestors that make it. It only
// reads: its boxes take no typing and it writes no record.
//
//     frmTria_Parejas asistente(this);
//     if (asistente.cargar() == FormBinding::Outcome::Bound && asistente.exec() == QDialog::Accepted)
//         ... asistente.pareja() ...
class frmTria_Parejas : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmTria_Parejas(QWidget* parent = nullptr);
    ~frmTria_Parejas() override;

    // The load: binds the breeders, the females and the males, and puts
    // each list on its last bird. Cancelled when the user gave up looking
    // for a data file; Failed after an unexpected error, already shown.
    FormBinding::Outcome cargar();

    // The couple shown when "&Aceptar" was pressed; nothing after
    // "&Cancelar" or the close box. Empty texts for a side without birds.
    std::optional<ParejaElegida> pareja() const { return elegida_; }

private:
    // One side: its browser and its five boxes.
    struct Lado {
        RecordSource* fuente = nullptr;
        RecordNavigator* navegador = nullptr;
        QLineEdit* Text1 = nullptr; // breeder's licence
        QLineEdit* Text2 = nullptr; // ring
        QLineEdit* Text3 = nullptr; // year
        QLineEdit* Text7 = nullptr; // variety
        QLineEdit* Text4 = nullptr; // breeder's name
    };

    QWidget* crearLado(int indice, const QString& frame, const QString& caption, const QColor& color);
    AveElegida aveMostrada(int indice) const;

    // Events.
    void fuente_Reposition(int indice);
    void buscarCriador(int indice);
    void mostrarConsanguinidad();
    void Command1_Click();
    void Command3_Click();

    std::array<Lado, 2> lado_;
    RecordSource* dbfMachos;
    RecordSource* dbfHembras;
    RecordSource* Data3;
    LookUp buscaCriador; // Data3 through Text5 and Text6
    QLineEdit* Text5; // Nombre of the breeder found, not shown
    QLineEdit* Text6; // Apellidos of the breeder found, not shown
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    InbreedingBand* lblConsanguinidad;
    QTreeWidget* lstAntepasados; // the common ancestors of the pair shown
    InbreedingReader consanguinidad_;
    std::optional<ParejaElegida> elegida_;
};

} // namespace torvel
