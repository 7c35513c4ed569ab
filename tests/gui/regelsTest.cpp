// The enabling rules from states of the model, read through real update-UI
// events on the real window.
#include <map>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "harnas.h"
#include "gui/ids.h"

namespace {
// One row of the truth table: the model state to set up and, in verwacht, the expected enabled
// state of some controls; a control missing from verwacht is not checked for that row.
struct Stand {
    const char* naam;
    // verbonden chooses between zetVerbonden and zetVerbroken; gdb, swoClient and viewer set the
    // three running flags; segger, arm and ddd are the flags passed with the unchanged stored
    // paths; swd gives DebugInterface 1 and otherwise 0; automatisch sets SWOAutoSnelheid.
    bool verbonden, gdb, swoClient, viewer, segger, arm, ddd, swd, automatisch;
    // Keys must match the keys of the aan table below; aan.at throws std::out_of_range on a
    // misspelt key, so a typo fails the test instead of being skipped.
    std::map<std::string, bool> verwacht;
};
} // namespace

TEST_F(VensterTest, InschakelRegelsAlsWaarheidstabel) {
    open();
    // Each entry reads the control when called, not when the table is built, so every check sees
    // the state left by the werkBij of its own row.
    std::map<std::string, std::function<bool()>> aan = {
        {"connect", [&] { return verbindKnop()->IsEnabled(); }},
        {"menuConnect", [&] { return v->GetMenuBar()->IsEnabled(ID_VERBIND); }},
        {"schrijf", [&] { return schrijfFlashKnop()->IsEnabled(); }},
        {"menuSchrijf", [&] { return v->GetMenuBar()->IsEnabled(ID_SCHRIJF_FLASH); }},
        {"wis", [&] { return eraseFlashKnop()->IsEnabled(); }},
        {"halt", [&] { return haltTargetKnop()->IsEnabled(); }},
        {"meter", [&] { return voortgangsBalk()->IsEnabled(); }},
        {"firmware", [&] { return v->GetMenuBar()->IsEnabled(ID_UPDATE_FIRMWARE); }},
        {"target", [&] { return targetKeuze()->IsEnabled(); }},
        {"quit", [&] { return stopKnop()->IsEnabled(); }},
        {"menuExit", [&] { return v->GetMenuBar()->IsEnabled(wxID_EXIT); }},
        {"wisLog", [&] { return v->GetMenuBar()->IsEnabled(wxID_DELETE); }},
        {"vind", [&] { return vindDeviceKnop()->IsEnabled(); }},
        {"gdb", [&] { return gdbServerKnop()->IsEnabled(); }},
        {"gdbOptie", [&] { return gdbVerifyKeuze()->IsEnabled(); }},
        {"kopieer", [&] { return v->GetMenuBar()->IsEnabled(ID_KOPIEER_SWO); }},
        {"bewaar", [&] { return v->GetMenuBar()->IsEnabled(wxID_SAVE); }},
        {"ddd", [&] { return dddKnop()->IsEnabled(); }},
        {"swoClient", [&] { return gdbSwoClientKnop()->IsEnabled(); }},
        {"viewer", [&] { return swoViewerKnop()->IsEnabled(); }},
        {"swoPoort", [&] { return swoRauwPoortInvoer()->IsEnabled(); }},
        {"swoSnelheid", [&] { return swoSnelheidInvoer()->IsEnabled(); }},
        {"snelheden", [&] { return swoSnelhedenKnop()->IsEnabled(); }},
        {"niceness", [&] { return v->GetMenuBar()->IsEnabled(ID_NICENESS); }},
    };
    // All nine flags are set anew for every row, so no row inherits model state from the one
    // before it. Neighbouring rows isolate one rule: "verbonden via JTAG" differs from "verbonden"
    // only in swd, and it turns "snelheden" off.
    const Stand standen[] = {
        {"start zonder instellingen",
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         false,
         {{"connect", true},
          {"menuConnect", true},
          {"target", true},
          {"quit", true},
          {"menuExit", true},
          {"schrijf", false},
          {"menuSchrijf", false},
          {"halt", false},
          {"wis", false},
          {"gdb", false},
          {"gdbOptie", false},
          {"kopieer", false},
          {"bewaar", false},
          {"swoPoort", false},
          {"viewer", false},
          {"niceness", true}}},
        {"verbonden",
         true,
         false,
         false,
         false,
         true,
         false,
         false,
         true,
         false,
         {{"schrijf", true},
          {"menuSchrijf", true},
          {"wis", true},
          {"halt", true},
          {"meter", true},
          {"firmware", true},
          {"target", false},
          {"quit", false},
          {"menuExit", false},
          {"wisLog", false},
          {"vind", false},
          {"gdb", false},
          {"viewer", false},
          {"snelheden", true},
          {"connect", true}}},
        {"verbonden via JTAG",
         true,
         false,
         false,
         false,
         true,
         false,
         false,
         false,
         false,
         {{"snelheden", false}, {"schrijf", true}}},
        {"GDB server loopt",
         false,
         true,
         false,
         false,
         true,
         true,
         true,
         true,
         false,
         {{"connect", false},
          {"menuConnect", false},
          {"ddd", true},
          {"swoClient", true},
          {"gdb", true},
          {"schrijf", false},
          {"niceness", false},
          {"viewer", false}}},
        {"GDB server zonder DDD-locatie",
         false,
         true,
         false,
         false,
         true,
         true,
         false,
         false,
         false,
         {{"ddd", false}, {"swoClient", false}}},
        {"SWO client loopt",
         false,
         true,
         true,
         false,
         true,
         true,
         true,
         true,
         false,
         {{"gdb", false},
          {"gdbOptie", false},
          {"kopieer", false},
          {"bewaar", false},
          {"ddd", true}}},
        {"SWO viewer loopt",
         false,
         false,
         false,
         true,
         true,
         false,
         false,
         true,
         false,
         {{"viewer", true}, {"connect", false}, {"gdb", false}, {"swoPoort", false}}},
        {"automatische SWO snelheid",
         false,
         false,
         false,
         false,
         true,
         false,
         false,
         true,
         true,
         {{"swoSnelheid", false},
          {"swoPoort", true},
          {"viewer", true},
          {"gdb", true},
          {"kopieer", true}}},
    };
    // Every change below goes through the window's own model; the controls follow only after
    // werkBij.
    Model& m = v->model();
    // The three running flags are set through pointers to members of Model::Lopend.
    auto loopt = [&m](bool gdb, bool swoClient, bool viewer) {
        m.zetLopend(&Model::Lopend::gdbServer, gdb);
        m.zetLopend(&Model::Lopend::swoClient, swoClient);
        m.zetLopend(&Model::Lopend::swoViewer, viewer);
    };
    for (const Stand& s : standen) {
        if (s.verbonden)
            m.zetVerbonden(4000, {});
        else
            m.zetVerbroken();
        loopt(s.gdb, s.swoClient, s.viewer);
        // Only the flag changes; the stored path is passed back as it is.
        m.zetSeggerDir(m.waarden().SeggerDir, s.segger);
        m.zetARMDir(m.waarden().ARMDir, s.arm);
        m.zetDDDpad(m.waarden().DDDpad, s.ddd);
        // DebugInterface 1 stands for SWD here; 0 for the other interface, as in the JTAG row.
        m.wijzigHuidigeTarget([&s](DeviceConfig& t) { t.DebugInterface = s.swd ? 1 : 0; });
        m.wijzigWaarden([&s](auto& w) { w.SWOAutoSnelheid = s.automatisch; });
        // Expectations are read only after the update, so they reflect the state just set and not
        // the previous row.
        werkBij();
        for (const auto& [wat, verwacht] : s.verwacht)
            EXPECT_EQ(aan.at(wat)(), verwacht) << s.naam << ": " << wat;
    }
    // With nothing connected and nothing running, the add and remove buttons below depend only on
    // the typed name.
    m.zetVerbroken();
    loopt(false, false, false);

    // A name that differs from a listed one only in letter case counts as listed.
    targetKeuze()->SetValue("stm32f051r8");
    werkBij();
    EXPECT_FALSE(voegToeKnop()->IsEnabled());
    EXPECT_TRUE(verwijderKnop()->IsEnabled());
    // An unlisted name reverses both buttons.
    targetKeuze()->SetValue("STM32F0NIEUW");
    werkBij();
    EXPECT_TRUE(voegToeKnop()->IsEnabled());
    EXPECT_FALSE(verwijderKnop()->IsEnabled());
}
