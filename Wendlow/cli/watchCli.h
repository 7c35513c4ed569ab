#pragma once
// What wendlow-cli makes of the watch's samples: a CSV row per sample after
// a header row (time in seconds, then one column per variable), or with
// --json one "sample" event per sample. A failed read leaves its column
// empty (null in JSON).
#include <vector>

#include "cli/cliUitvoer.h"
#include "watch/bemonsteraar.h"
#include "watch/symbolen.h"

namespace cli {

class WatchUitvoer {
public:
    WatchUitvoer(Uitvoer& uit, std::vector<watch::Variabele> variabelen,
                 const watch::Bemonsteraar& plan);
    void voegToe(const watch::Monsters& m);
    uint64_t aantal() const { return monsters; }

private:
    Uitvoer& uit;
    std::vector<watch::Variabele> variabelen;
    const watch::Bemonsteraar& plan;
    uint64_t monsters = 0;
};

} // namespace cli
