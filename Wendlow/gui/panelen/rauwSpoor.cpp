/*
 * Raw trace bytes go to the ITM line decoder, and the resulting lines are appended to the page;
 * the bytes can also be kept for saving. While a stream runs, a 50 ms timer flushes lines the
 * decoder gives up by age.
 */
#include "gui/panelen/rauwSpoor.h"
#include "gui/widgets/regelPaneel.h"

RauwSpoor::RauwSpoor(RegelPaneel* p) : pagina(p) {
    klok.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        std::vector<wxString> uit;
        regels.verloop(std::chrono::steady_clock::now(), uit);
        pagina->voegRegelsToe(uit);
    });
}

void RauwSpoor::begin(uint32_t poortMasker, bool metBewaren) {
    klok.Start(50);
    regels = itm::Regels{};
    regels.zetMasker(poortMasker);
    bewaard.clear();
    // Releases the memory of a previous capture, which can be up to 256 MiB.
    bewaard.shrink_to_fit();
    bewaren = metBewaren;
    vol = false;
}

void RauwSpoor::voegToe(const uint8_t* data, size_t lengte) {
    if (bewaren) {
        // This cannot go below zero because the insert below never takes `bewaard` past
        // maxBewaard. Bytes beyond the limit are still decoded, and `vol` records that some were
        // not kept.
        const size_t ruimte = maxBewaard - bewaard.size();
        bewaard.insert(bewaard.end(), data, data + std::min(lengte, ruimte));
        vol = vol || lengte > ruimte;
    }
    std::vector<wxString> uit;
    regels.voegToe(data, lengte, uit);
    pagina->voegRegelsToe(uit);
}

void RauwSpoor::einde() {
    klok.Stop();
    std::vector<wxString> uit;
    regels.einde(uit);
    pagina->voegRegelsToe(uit);
}
