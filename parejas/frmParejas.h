#pragma once

#include "store/InbreedingReader.h"
#include "ui/LookUp.h"
#include "ui/RegisterWindow.h"
#include "ui/TypeAhead.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace torvel {

class Document;
class InbreedingBand;
class frmComprobar;
class frmEstadisticas;
struct Hallazgo;
struct Temporada;
class RecordNavigator;
class RecordSource;

// The pairs register, the main window of PAREJAS: the pairs of one season
// (breeder, aviary, year) ordered by pair number, one at a time, with the
// placement, the male and the female with the inbreeding their young have,
// the notes, the totals of the season with the pair's grade, and seven
// clutches with the rings of the young.
class frmParejas : public RegisterWindow {
    Q_OBJECT
public:
    // The states of the commands after each action that changes them.
    enum Estado {
        TrasNuevo = FirstOwnState,  // a pair placed by "Nuevo", waiting to be stored
        TrasEliminarUltima,         // the last pair deleted with "Eliminar"
        TrasBorrarUltima,           // the last pair deleted with "&Borrar registro"
        TrasActualizar,             // "Actualizar"
        TrasRefrescar               // "&Refrescar datos"
    };
    // What the tab shown allows, whatever the state: "Anillas" works on a
    // clutch tab only.
    enum Condicion { EnPuesta };

    explicit frmParejas(QWidget* parent = nullptr);
    ~frmParejas() override;

    // The load: binds the four record sources, opens the season of the
    // three session values and shows its last pair; an empty season gets
    // its first pair placed. False when the binding was cancelled or
    // failed: PAREJAS ends.
    bool cargar();

    // Rebuilds every clutch's ring list and the totals list from the
    // stored ring texts.
    void MuestraTodaslasAnillas();

    // The session: set before the load, never changed afterwards.
    QString opencriador;
    QString openAviario;
    QString openanyo;

private:
    void crearCria(QGroupBox* marco);
    void crearAve(QGroupBox* marco, int i);
    void crearTotales(QWidget* tab);
    void crearPuesta(QWidget* tab, int k);
    void crearOcultos();
    void reglasDeEntrada();
    QList<Command> comandos();

    // On paper.
    std::optional<Temporada> temporadaImpresa(bool soloActual);
    std::unique_ptr<Document> tarjetas(bool soloActual);
    std::unique_ptr<Document> hoja();

    // Record source events.
    void dbfParejas_Validate();
    void dbfParejas_Reposition();
    void ponerPosicion();
    void mostrarConsanguinidad();

    // Tabs.
    void SSTab1_Click(int PreviousTab);
    void entrarEnPestana(int tab);
    void entrarEnPuesta(int k);
    void calcularTotales();
    void calcularEclosion(int k);
    void calcularNacidos(int k);
    // Tells the user of counts that hold no count (Puestas::avisoCuentas).
    void avisarCuentas(const QString& aviso);

    // Completion of breeder and variety while typing.
    void txtCriador_Change(int i);
    void txtVariedad_Change(int i);

    // Commands.
    void colocarPareja(bool guardarYa);
    void eliminar(bool desdeBoton);
    void releer(bool desdeBoton);
    void buscar();
    void comprobar();
    void irAHallazgo(const Hallazgo& hallazgo);
    void anillas();
    void elegirPareja();
    void estadisticas();
    // Writes a bird of the couple chosen in the assistant (side 0 the male,
    // 1 the female) into its boxes, as it stands: no look-up runs for it.
    void ponerPareja(int lado, const QString& criador, const QString& anilla, const QString& anyo,
                     const QString& variedad, const QString& procedencia);

    RecordSource* dbCriadores;
    RecordSource* dbfData;
    RecordSource* dbfParejas;
    RecordSource* Data1;

    // Frame "Cría ".
    QLineEdit* txtAviario;
    QLineEdit* txtLicencia;
    QLineEdit* txtEjercicio;
    QLineEdit* txtJaula;
    QLineEdit* txtPareja;
    RecordNavigator* navParejas;
    QLabel* Label6;

    // The inbreeding of the couple's young, under the two birds.
    InbreedingBand* lblConsanguinidad;
    InbreedingReader consanguinidad_;

    // The birds: 0 the male, 1 the female.
    std::array<QLineEdit*, 2> txtCriador{};
    std::array<QLineEdit*, 2> txtAnilla{};
    std::array<QLineEdit*, 2> txtAnyo{};
    std::array<QLineEdit*, 2> txtProcedencia{};
    std::array<QLineEdit*, 2> txtVariedad{};

    QTabWidget* SSTab1;
    QPlainTextEdit* txtObservaciones;

    // Totals tab.
    QLineEdit* txtTotPuestas;
    QLineEdit* txtTotHuevos;
    QLineEdit* txtTotHueros;
    QLineEdit* txtTotNacidos;
    QLineEdit* txtTotBajas;
    QLineEdit* txtTotPajaros;
    QListWidget* lstTotanillas;
    QLabel* lblClasifica;

    // Clutch k on tab k + 2.
    std::array<QLineEdit*, 7> txtFechaPuesta{};
    std::array<QLineEdit*, 7> txtHuevos{};
    std::array<QLineEdit*, 7> txtHueros{};
    std::array<QLineEdit*, 7> txtNacidos{};
    std::array<QLineEdit*, 7> txtBajas{};
    std::array<QListWidget*, 7> lstAnillas{};
    std::array<QLabel*, 7> lblFechaEclosion{};
    std::array<QLineEdit*, 7> txtAnillasPuesta{}; // hidden: the stored ring text

    // The look-ups, each through its hidden boxes.
    LookUp buscaCriador;
    QLineEdit* txtLicCriador;
    QLineEdit* txtApCriador;
    QLineEdit* txtNoCriador;
    LookUp buscaVariedad;
    QLineEdit* txtSearchVariedad;
    TypeAhead completaCriador;
    TypeAhead completaVariedad;

    QPointer<frmEstadisticas> estadisticas_;
    frmComprobar* comprobar_;

    bool cargando = false;
    bool saltarCriador = false;
    bool saltarVariedad = false;
    int pestanaAnterior = 0;
};

} // namespace torvel
