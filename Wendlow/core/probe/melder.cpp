/*
 * Maps the phase and step enums to the English names the command line's JSON prints; a value
 * outside the enumerators gives an empty string.
 */
#include "probe/melder.h"

const char* faseNaam(Fase fase) {
    switch (fase) {
    case Fase::Schrijven:
        return "write";
    case Fase::Lezen:
        return "read";
    case Fase::Verifieren:
        return "verify";
    case Fase::Wissen:
        return "erase";
    }
    return "";
}

const char* stapNaam(Stap stap) {
    switch (stap) {
    case Stap::Geen:
        return "";
    case Stap::Vergelijken:
        return "compare";
    case Stap::Wissen:
        return "erase";
    case Stap::Programmeren:
        return "program";
    case Stap::Verifieren:
        return "verify";
    }
    return "";
}
