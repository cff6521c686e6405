#pragma once

#include "Genealogia.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvel {

class BoundCombo;
class RecordNavigator;
class RecordSource;
class frmSearch;

// The birds register, the start-up window of PAJAROS: one bird of pajaros
// at a time with its sex, variety and notes, browsing, adding, saving,
// deleting, the filter and the search, and on the second tab the bird's
// ancestry or young as a tree.
class frmPajaros : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPajaros(QWidget* parent = nullptr);
    ~frmPajaros() override;

    // The load: centres the window and binds the three record sources.
    // False when the binding was cancelled or failed: the program ends.
    bool cargar();

    // The tree's image of a sex value: -1 gives 1, 0 (or empty) 2, 10 3, else 0.
    static int SetImage(const QString& esmacho);

    // Toolbar and menu actions.
    void Toolbar1_ButtonClick(const QString& key);
    void DesactivaComandos();
    void ActivaComandos();
    void SSTab1_Click();
    void optGenealogia_Click(int index);
    void TreeView1_NodeClick(QTreeWidgetItem* node);

    // The toolbar button with this key ("Nuevo", "Eliminar", "Actualizar",
    // "Search", "Ayuda").
    QAction* boton(const QString& key) const;
    // The tree node with this key ("N0", "N-1"), or nullptr.
    QTreeWidgetItem* nodo(const QString& key) const;
    static QString claveNodo(const QTreeWidgetItem* node);

    frmSearch* searchForm() const { return search_; }

    bool isNewRecord = false;
    QString filtro;

    RecordSource* dbfPajaros;
    RecordSource* dbfSearchPajaro;
    RecordSource* dbfVariedad;

    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Text; // the status bar's simple text
    QTabWidget* SSTab1;

    // Tab 0, "&Datos".
    QLabel* lblCriador;
    QLabel* lblAnilla;
    QLabel* lblAnyo;
    QLabel* lblVariedadDatos;
    QLabel* lblObservaciones;
    QLabel* lblSexo;
    QLineEdit* txtCriador;
    QLineEdit* txtAnilla;
    QLineEdit* txtAnyo;
    BoundCombo* DBCombo1;
    QPlainTextEdit* Text1;
    std::array<QRadioButton*, 3> Option1{};
    QLineEdit* txtEsMacho;
    QLineEdit* txtID;
    QLineEdit* txtAsMacho;
    QLineEdit* txtAsHembra;
    RecordNavigator* navPajaros;
    QPushButton* Command1;

    // Tab 1, "Genealo&gía".
    QTreeWidget* TreeView1;
    QList<QIcon> ImageList3;
    QLabel* Label6;
    QLabel* lblVariedad;
    std::array<QPushButton*, 2> optGenealogia{};
    QLabel* lblObserv;
    // The fields of the search source's record; txtSearch[6] is the
    // visible observations box, txtSearchObservaciones.
    std::array<QLineEdit*, 9> txtSearch{};
    QPlainTextEdit* txtSearchObservaciones;

    // Menus.
    QMenu* mnuArchivo;
    QAction* mnuClose;
    QMenu* mnuPajaros;
    QMenu* mnuActions;
    QAction* mnuAddData;
    QAction* mnuDeleteRegister;
    QAction* mnuRefresh;
    QAction* mnuSearch;
    QMenu* mnuGo;
    QAction* mnuFirst;
    QAction* mnuLast;
    QAction* mnuNext;
    QAction* mnuAfter;
    QMenu* mnuGestion;
    QAction* mnuAviarios;
    QAction* mnuCriadores;
    QAction* mnuParejas;
    QMenu* mnuhelp;
    QAction* mnuAboutit;
    QAction* mnuhelpgen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void crearDatos(QWidget* tab);
    void crearGenealogia(QWidget* tab);
    void crearMenus();
    void crearToolbar();

    void dbfPajaros_Validate(int action, int* save);
    void dbfPajaros_Reposition();
    void Option1_Click(int index, bool alMostrar);
    void seleccionarSexo();
    void ponerCaption();
    void ponerCaptionNavegador();
    void Text1_Change();
    void Command1_Click();
    void nuevo();
    void actualizar();
    void eliminar();
    void buscar();

    void dibujarAscendencia();
    void dibujarDescendencia();
    void limpiarArbol();
    void descartarCopia();
    QTreeWidgetItem* agregarNodo(const NodoGenealogia& nodo);
    AveGenealogia aveDelRegistro() const;

    bool saltarReposition = false;
    Genealogia::Ids idsGenealogia{};
    frmSearch* search_;
    QList<QAction*> toolbarButtons_;
    QList<QWidget*> editores_;
};

} // namespace torvel
