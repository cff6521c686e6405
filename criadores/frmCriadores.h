#pragma once

#include "ui/KeeperWindow.h"

namespace torvel {

// The breeders, the only window of CRIADORES: licence, first name and
// surnames of each breeder of Criadores. The licence is how birds and pairs
// name a breeder.
class frmCriadores : public KeeperWindow {
    Q_OBJECT
public:
    explicit frmCriadores(QWidget* parent = nullptr);
};

} // namespace torvel
