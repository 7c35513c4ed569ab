#pragma once
// One probe, one Wendlow at a time. The library lets two programs open the
// same probe, and then each one's flash write overwrites the other's while
// both report success. Every Wendlow process (window and command line)
// therefore holds a lock on a file named after the probe's serial number
// while its session is open: an flock, so it goes with the process however
// that ends.
//
// The files live in $XDG_RUNTIME_DIR/wendlow/, or /tmp/wendlow-<uid>/ (a
// folder of ours alone) without it. A lock file holds the holder's process
// id and the time it took the probe, for the line that names it.
#include <cstdint>
#include <functional>
#include <wx/string.h>

class ProbeSlot {
public:
    ProbeSlot() = default;
    ~ProbeSlot() { laatLos(); }
    ProbeSlot(const ProbeSlot&) = delete;
    ProbeSlot& operator=(const ProbeSlot&) = delete;

    // Takes the probe. When another process holds it: false with the line
    // that names the holder in `bezet`, unless `wacht` says to wait; it is
    // asked every 100 ms (with that line) and waiting ends when it says so.
    bool neem(uint32_t serie, wxString& bezet,
              const std::function<bool(const wxString& bezet)>& wacht = {});
    void laatLos();
    bool houdt() const { return fd >= 0; }

    // The folder of the lock files; empty when none can be made safely.
    static wxString map();

private:
    int fd = -1;
};
