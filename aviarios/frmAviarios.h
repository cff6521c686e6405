#pragma once

#include "ui/TableWindow.h"

#include <optional>

namespace torvel {

// The address book of aviaries, the only window of AVIARIOS: one record of
// Aviarios at a time, its postal data on the first tab and its e-mail and
// web addresses on the second, which the window hands to the desktop's mail
// program and browser.
class frmAviarios : public TableWindow {
    Q_OBJECT
public:
    explicit frmAviarios(QWidget* parent = nullptr);

private:
    // The e-mail and web commands follow what boxes 10 and 11 hold, and the
    // "I&nternet" submenu is on while either is.
    void activarInternet();

    void visitarSitio();
    void enviarCorreo();
    // Opens the address, or tells the user why the box holds none to open.
    void abrirDireccion(const std::optional<QString>& direccion, const QString& aviso,
                        void (*abrir)(const QString&));
};

} // namespace torvel
