#pragma once
// Sampling while the core runs: one sample of a plan's merged ranges read
// through the probe without halting the core (the watch and the memory
// view).
#include <cstdint>

#include "probe/geheugen.h"
#include "watch/bemonsteraar.h"

class Bemonstering {
public:
    explicit Bemonstering(Geheugen& geheugen) : geheugen(geheugen) {}

    // One sample into `bytes` (the plan's breedte()); `gelukt[k]` says
    // whether read k of the plan succeeded. A failed read says no line.
    void neem(const watch::Bemonsteraar& plan, uint8_t* bytes, uint8_t* gelukt) {
        plan.neem([this](uint32_t a, uint32_t n, uint8_t* d) { return geheugen.leesLive(a, n, d); },
                  bytes, gelukt);
    }

private:
    Geheugen& geheugen;
};
