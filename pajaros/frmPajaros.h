#pragma once

#include "FiltroPajaros.h"
#include "domain/Genealogia.h"
#include "store/InbreedingReader.h"
#include "ui/RecordRegister.h"

#include <QIcon>
#include <QList>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvel {

class BoundCombo;
class Document;
class InbreedingBand;
class OptionGroup;
class RecordNavigator;
class RecordSource;
class StatusText;
class frmComprobar;
class frmSearch;
struct Hallazgo;

// The birds register, the start-up window of PAJAROS: one bird of pajaros
// at a time with its sex, variety and notes, browsing, adding, saving,
// deleting, the filter and the search, and on the second tab the bird's
// ancestry or young as a tree, with its coefficient of inbreeding and the
// ancestors that appear more than once marked. Its record commands are the
// register's (RecordRegister); an empty list of birds changes none of them.
class frmPajaros : public RecordRegister {
    Q_OBJECT
public:
    explicit frmPajaros(QWidget* parent = nullptr);
    ~frmPajaros() override;

    // The load: centres the window and binds the three record sources.
    // False when the binding was cancelled or failed: the program ends.
    bool cargar();

    // The tree's image of a sex value: -1 gives 1, 0 (or empty) 2, 10 3, else 0.
    static int SetImage(const QString& esmacho);
    // The key of a tree node ("N0", "N-1").
    static QString claveNodo(const QTreeWidgetItem* node);

    // The filter's description, shown in the status bar.
    QString filtro;

protected:
    void unload() override;

private:
    void crearDatos(QWidget* tab);
    void crearGenealogia(QWidget* tab);
    QList<Command> comandos();

    // Record source events.
    void dbfPajaros_Validate();
    void dbfPajaros_Reposition();
    void ponerCaption();

    // Sex.
    void Option1_Click(int index);
    void seleccionarSexo();

    // Commands.
    void buscar() override;
    void comprobar();
    void irAHallazgo(const Hallazgo& hallazgo);
    void Command1_Click();
    std::unique_ptr<Document> certificado();

    // Tabs and genealogy.
    void SSTab1_Click();
    void optGenealogia_Click(int index);
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void dibujarAscendencia();
    void dibujarDescendencia();
    void limpiarArbol();
    void mostrarConsanguinidad();
    void marcarRepetidos(const QList<NodoGenealogia>& nodos);
    void descartarCopia();
    QTreeWidgetItem* nodo(const QString& key) const;
    QTreeWidgetItem* agregarNodo(const NodoGenealogia& nodo);
    AveGenealogia aveDelRegistro() const;

    RecordSource* dbfPajaros;
    RecordSource* dbfSearchPajaro;
    RecordSource* dbfVariedad;

    StatusText* StatusBar1;
    QTabWidget* SSTab1;

    // Tab 0, "&Datos".
    QLineEdit* txtCriador;
    QLineEdit* txtAnilla;
    QLineEdit* txtAnyo;
    BoundCombo* DBCombo1;
    QPlainTextEdit* Text1;
    OptionGroup* Option1; // the sex, bound to EsMacho
    QLineEdit* txtID;
    QLineEdit* txtAsMacho;
    QLineEdit* txtAsHembra;
    RecordNavigator* navPajaros;
    QPushButton* Command1;

    // Tab 1, "Genealo&gía".
    QTreeWidget* TreeView1;
    QList<QIcon> ImageList3;
    QLabel* lblVariedad;
    InbreedingBand* lblConsanguinidad; // the F of the bird at the root
    InbreedingReader consanguinidad_;  // the ancestors' look-ups and their inbreeding
    std::array<QPushButton*, 2> optGenealogia{};
    QPushButton* cmdPedigri;
    // The fields of the search source's record; index 6 is the visible
    // observations box.
    std::array<QLineEdit*, 9> txtSearch{};
    QPlainTextEdit* txtSearchObservaciones;

    bool saltarReposition = false;
    Genealogia::Ids idsGenealogia{};
    frmSearch* search_;
    frmComprobar* comprobar_;
};

} // namespace torvel
