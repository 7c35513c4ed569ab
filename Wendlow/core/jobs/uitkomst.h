#pragma once
// How probe work ended, in one of four ways a front end can act on without
// reading its lines again: done (with what it made), refused before the
// target's memory was touched (and why), failed (the library's code and
// text), or cancelled. The lines that say it in words were told on the way;
// the reason repeats the last of them, for a result record.
#include <optional>
#include <utility>
#include <wx/string.h>

enum class Afloop { Gedaan, Geweigerd, Mislukt, Geannuleerd };

struct Reden {
    wxString tekst;
    int code = 0; // the library's, when it gave one
    // The library, or the function the work needs, is missing: not the
    // target's fault, and nothing was tried.
    bool bibliotheekOntbreekt = false;
};

// A result without a payload.
struct Leeg {};

template <class T> class Uitkomst {
public:
    // Done, the default for work that makes nothing.
    Uitkomst() : soort(Afloop::Gedaan), waarde(T{}) {}
    static Uitkomst gedaan(T w) { return Uitkomst(Afloop::Gedaan, std::move(w), {}); }
    static Uitkomst geweigerd(wxString tekst) {
        return Uitkomst(Afloop::Geweigerd, std::nullopt, {std::move(tekst), 0, false});
    }
    static Uitkomst mislukt(wxString tekst, int code = 0) {
        return Uitkomst(Afloop::Mislukt, std::nullopt, {std::move(tekst), code, false});
    }
    static Uitkomst zonderBibliotheek(wxString tekst) {
        return Uitkomst(Afloop::Mislukt, std::nullopt, {std::move(tekst), 0, true});
    }
    static Uitkomst geannuleerd() { return Uitkomst(Afloop::Geannuleerd, std::nullopt, {}); }
    // How another piece of work that did not get done ended, for the work
    // it was a step of.
    template <class U> static Uitkomst zoals(const Uitkomst<U>& ander) {
        return Uitkomst(ander.afloop(), std::nullopt, ander.reden());
    }

    Afloop afloop() const { return soort; }
    bool gedaan() const { return soort == Afloop::Gedaan; }
    explicit operator bool() const { return gedaan(); }
    const Reden& reden() const { return waarom; }
    // Only when done.
    const T& operator*() const { return *waarde; }
    T& operator*() { return *waarde; }
    const T* operator->() const { return &*waarde; }
    T* operator->() { return &*waarde; }

private:
    Uitkomst(Afloop a, std::optional<T> w, Reden r)
        : soort(a), waarde(std::move(w)), waarom(std::move(r)) {}
    Afloop soort;
    std::optional<T> waarde;
    Reden waarom;
};
