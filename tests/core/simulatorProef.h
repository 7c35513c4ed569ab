#pragma once
// A simulated probe of the test's own: the simulator as the library, its
// flash and call log in a fresh folder, and a configuration the test sets.
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "helpers.h"
#include "probe/jlinkLader.h"

struct SimulatorProef : testing::Test {
    TijdelijkeMap map;
    ZetOmgeving bibliotheek{JLinkLader::omgevingsVariabele, SIM_LIB};
    ZetOmgeving staat{"JLINKSIM_STATE", map.pad};
    std::unique_ptr<ZetOmgeving> config;

    SimulatorProef() { unsetenv("JLINKSIM_CONFIG"); }
    void configuratie(const std::string& tekst) {
        std::ofstream(map / "sim.ini") << tekst;
        config.reset(); // restores the old value first
        config = std::make_unique<ZetOmgeving>("JLINKSIM_CONFIG", map / "sim.ini");
    }
    std::string flash() { return leesBestand(map / "flash-STM32F103ZE-08000000.bin"); }
    wxString calls() { return wxString::FromUTF8(leesBestand(map / "calls.log")); }
};
