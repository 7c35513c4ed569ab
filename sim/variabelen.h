#pragma once
// The simulated firmware's variables: values in RAM that change by a law
// while the core runs ([variable] sections), brought up to date from the
// simulator's clock whenever the probe reads.
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "configuratie.h"

namespace sim {

class Variabelen {
public:
    using Klok = std::chrono::steady_clock;
    Variabelen(std::vector<VariabeleInstelling> instellingen, Klok::time_point nu);

    // Writes each variable's value at `nu` into `ram` (which begins at
    // `ramStart`); the firmware's time moved on only when `loopt`.
    void bij(Klok::time_point nu, bool loopt, std::vector<uint8_t>& ram, uint32_t ramStart);

private:
    std::vector<VariabeleInstelling> lijst;
    std::vector<double> tellers; // a counter's value, kept apart from RAM's rounding
    Klok::time_point vorige;
    double looptijd = 0; // seconds the core ran
    std::mt19937 toeval{20261213};
};

} // namespace sim
