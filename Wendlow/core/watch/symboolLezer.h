#pragma once
// Images' symbols read on threads of their own: the debug information of a
// large firmware takes seconds to read, which no window may wait for. What
// was read is kept per file for as long as the file stays the same (its
// size and modification time), so a second look costs nothing; two asks
// for one file while it is read share the reading.
#include <functional>
#include <memory>
#include <wx/string.h>

#include "jobs/bezorger.h"
#include "watch/symbolen.h"

namespace watch {

class SymboolLezer {
public:
    using Klaar = std::function<void(std::shared_ptr<const Symbolen>)>;

    // What arrives goes through `bezorger` to its owner's thread.
    explicit SymboolLezer(Bezorger& bezorger);
    // A reading still under way goes on, but delivers nothing.
    ~SymboolLezer();
    SymboolLezer(const SymboolLezer&) = delete;
    SymboolLezer& operator=(const SymboolLezer&) = delete;

    // The symbols of `pad` as the file is now: `klaar` runs through the
    // bezorger, also when they were known already.
    void lees(const wxString& pad, Klaar klaar);
    // The symbols of `pad` if they are known for the file as it is now.
    static std::shared_ptr<const Symbolen> bekend(const wxString& pad);

private:
    std::shared_ptr<Poort> poort;
};

} // namespace watch
