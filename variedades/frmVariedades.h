#pragma once

#include "ui/KeeperWindow.h"

namespace torvel {

// The varieties, the only window of VARIEDADES: the names of Variedades,
// which birds and pairs store as their variety.
class frmVariedades : public KeeperWindow {
    Q_OBJECT
public:
    explicit frmVariedades(QWidget* parent = nullptr);
};

} // namespace torvel
