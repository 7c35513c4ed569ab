#pragma once
// A simulated probe of the test's own: the simulator as the library, its
// flash and call log in a fresh folder, and a configuration the test sets.
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "helpers.h"
#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "jobs/wachtrij.h"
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

// The same with the job controller of the command line and a connected
// probe, for the streams that run beside the jobs.
struct VerbondenProef : SimulatorProef {
    VerzamelMelder melder;
    WachtrijBezorger bezorger;
    std::unique_ptr<TaakBeheer> taken = std::make_unique<TaakBeheer>(melder, bezorger);

    void voerUitTot(const std::function<bool()>& klaar, int ms = 20000) {
        for (int i = 0; i < ms / 10 && !klaar(); ++i)
            bezorger.voerUit(10);
    }
    void verbind() {
        bool verbonden = false;
        ASSERT_TRUE(taken->start(taken::verbind(
            taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false, 0x08000000, 64,
                                              "", 123456789, ""),
                                 false, 0),
            [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); })));
        voerUitTot([&] { return !taken->bezig(); });
        ASSERT_TRUE(verbonden) << melder.alles();
    }
};
