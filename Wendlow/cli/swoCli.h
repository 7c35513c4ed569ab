#pragma once
// What wendlow-cli makes of an SWO stream, from a capture file or from the
// probe: the raw page's lines as text, or with --json one "itm" event per
// packet; and the counts for the result.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "cli/cliUitvoer.h"
#include "trace/itm.h"

namespace cli {

// One packet as the members of its "itm" event: "kind" and what it carries.
nlohmann::ordered_json itmLeden(const itm::Record& r);
// The counts of a stream, as numbers.
nlohmann::ordered_json itmTellers(const itm::Tellers& t);

class SwoUitvoer {
public:
    SwoUitvoer(Uitvoer& uit, uint32_t poortMasker);
    void voegToe(const uint8_t* data, size_t lengte);
    // The stream ended: what the decoder held, then the summary line.
    void einde();
    // Now and then while the stream runs: lines that waited too long for a
    // timestamp go out undated.
    void tik();
    const itm::Tellers& tellers() const {
        return uit.isJson() ? decoder.tellers() : regels.tellers();
    }

private:
    Uitvoer& uit;
    itm::Decoder decoder; // --json: the packets
    itm::Regels regels;   // text: the lines
    std::string blok;     // the lines of one piece, written at once
};

// swo decode: a capture file, or standard input for "-".
int swoDecodeer(const wxString& bestand, Uitvoer& uit, nlohmann::ordered_json& leden);

} // namespace cli
