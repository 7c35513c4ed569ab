// The enabling rules, read through real update-UI events on the real window.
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
struct Stand {
    const char* naam;
    bool verbonden, gdb, swoClient, viewer, segger, arm, ddd, swd, automatisch;
    std::map<std::string, bool> verwacht;
};
} // namespace

TEST_F(VensterTest, InschakelRegelsAlsWaarheidstabel) {
    open();
    std::map<std::string, std::function<bool()>> aan = {
        {"connect", [&] { return v->verbindKnop->IsEnabled(); }},
        {"menuConnect", [&] { return v->menuBalk->IsEnabled(ID_VERBIND); }},
        {"schrijf", [&] { return v->schrijfFlashKnop->IsEnabled(); }},
        {"menuSchrijf", [&] { return v->menuBalk->IsEnabled(ID_SCHRIJF_FLASH); }},
        {"wis", [&] { return v->eraseFlashKnop->IsEnabled(); }},
        {"halt", [&] { return v->haltTargetKnop->IsEnabled(); }},
        {"meter", [&] { return v->voortgangsBalk->IsEnabled(); }},
        {"firmware", [&] { return v->menuBalk->IsEnabled(ID_UPDATE_FIRMWARE); }},
        {"target", [&] { return v->targetKeuze->IsEnabled(); }},
        {"quit", [&] { return v->stopKnop->IsEnabled(); }},
        {"menuExit", [&] { return v->menuBalk->IsEnabled(wxID_EXIT); }},
        {"wisLog", [&] { return v->menuBalk->IsEnabled(wxID_DELETE); }},
        {"vind", [&] { return v->vindDeviceKnop->IsEnabled(); }},
        {"gdb", [&] { return v->gdbServerKnop->IsEnabled(); }},
        {"gdbOptie", [&] { return v->gdbVerifyKeuze->IsEnabled(); }},
        {"kopieer", [&] { return v->menuBalk->IsEnabled(ID_KOPIEER_SWO); }},
        {"bewaar", [&] { return v->menuBalk->IsEnabled(wxID_SAVE); }},
        {"ddd", [&] { return v->dddKnop->IsEnabled(); }},
        {"swoClient", [&] { return v->gdbSwoClientKnop->IsEnabled(); }},
        {"viewer", [&] { return v->swoViewerKnop->IsEnabled(); }},
        {"swoPoort", [&] { return v->swoRauwPoortInvoer->IsEnabled(); }},
        {"swoSnelheid", [&] { return v->swoSnelheidInvoer->IsEnabled(); }},
        {"snelheden", [&] { return v->swoSnelhedenKnop->IsEnabled(); }},
        {"niceness", [&] { return v->menuBalk->IsEnabled(ID_NICENESS); }},
    };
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
    for (const Stand& s : standen) {
        v->verbindKnop->SetValue(s.verbonden);
        v->gdbServerKnop->SetValue(s.gdb);
        v->gdbSwoClientKnop->SetValue(s.swoClient);
        v->swoViewerKnop->SetValue(s.viewer);
        v->menuBalk->Check(ID_SEGGER_DIR, s.segger);
        v->menuBalk->Check(ID_ARM_DIR, s.arm);
        v->menuBalk->Check(ID_DDD_PAD, s.ddd);
        v->debugInterfaceKeuze->SetSelection(s.swd ? 1 : 0);
        v->swoAutoSnelheidKeuze->SetValue(s.automatisch);
        werkBij();
        for (const auto& [wat, verwacht] : s.verwacht)
            EXPECT_EQ(aan.at(wat)(), verwacht) << s.naam << ": " << wat;
    }
    for (wxToggleButton* t :
         {v->verbindKnop, v->gdbServerKnop, v->gdbSwoClientKnop, v->swoViewerKnop})
        t->SetValue(false);

    // A name that differs from a listed one only in letter case counts as listed.
    v->targetKeuze->SetValue("stm32f051r8");
    werkBij();
    EXPECT_FALSE(v->voegToeKnop->IsEnabled());
    EXPECT_TRUE(v->verwijderKnop->IsEnabled());
    v->targetKeuze->SetValue("STM32F0NIEUW");
    werkBij();
    EXPECT_TRUE(v->voegToeKnop->IsEnabled());
    EXPECT_FALSE(v->verwijderKnop->IsEnabled());
}
