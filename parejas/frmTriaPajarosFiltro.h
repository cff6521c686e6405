#pragma once

#include "FiltroPajaros.h"
#include "ui/SuiteDialog.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace torvel {

// The candidate filter of the pair-forming assistant: for the male and for
// the female, birds of one breeder, of one year and of varieties beginning
// with a text, in any combination. "&Aceptar" hands back one statement per
// side, which the assistant applies to its two lists; the dialog keeps
// nothing between openings.
class frmTriaPajarosFiltro : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmTriaPajarosFiltro(QWidget* parent = nullptr);

    // The statements of the boxes as they stand: the males, the females.
    QString sentenciaMachos() const;
    QString sentenciaHembras() const;

private:
    // One side's three rows: a check box and its text box each.
    struct Lado {
        std::array<QCheckBox*, 3> marcas{};
        std::array<QLineEdit*, 3> textos{};
        CriteriosFiltro criterios() const;
    };

    QWidget* crearLado(const QString& frame, const QString& caption, const QString& marca, const QString& texto,
                       Lado& lado, QList<QWidget*>& orden);
    void chkFilter_Click(Lado& lado, int index);

    Lado macho_;  // chkFilter(i), Text1(i)
    Lado hembra_; // chkFilterHembra(i), Text2(i)
};

} // namespace torvel
