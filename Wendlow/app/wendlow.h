#pragma once
#include "wxBasis/desktopApp.h"

class WendlowKlasse : public DesktopApp {
public:
    WendlowKlasse();
    bool OnInit() override;
};

wxDECLARE_APP(WendlowKlasse);
