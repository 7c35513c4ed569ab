#include "watch/symboolLezer.h"

#include <list>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <vector>

namespace watch {

namespace {
// A file as it is now: its name, size and modification time to the
// nanosecond (a rebuild within the same second is a new image too).
using Sleutel = std::tuple<wxString, int64_t, int64_t>;

Sleutel sleutelVan(const wxString& pad) {
    struct stat s {};
    if (pad.empty() || ::stat(pad.fn_str(), &s) != 0)
        return {pad, -1, 0};
    return {pad, static_cast<int64_t>(s.st_size),
            int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec};
}

// Shared by every reader of the process, and never destroyed: a reading
// thread may still finish while the program ends.
struct Cache {
    std::mutex slot;
    static constexpr size_t maximum = 4;                                    // images kept
    std::list<std::pair<Sleutel, std::shared_ptr<const Symbolen>>> gelezen; // newest first
    std::map<Sleutel, std::vector<std::function<void(std::shared_ptr<const Symbolen>)>>> bezig;

    std::shared_ptr<const Symbolen> zoek(const Sleutel& k) {
        for (auto it = gelezen.begin(); it != gelezen.end(); ++it)
            if (it->first == k) {
                gelezen.splice(gelezen.begin(), gelezen, it);
                return gelezen.front().second;
            }
        return nullptr;
    }
    void bewaar(const Sleutel& k, std::shared_ptr<const Symbolen> s) {
        gelezen.emplace_front(k, std::move(s));
        if (gelezen.size() > maximum)
            gelezen.pop_back();
    }
};

Cache& cache() {
    static auto* c = new Cache;
    return *c;
}
} // namespace

SymboolLezer::SymboolLezer(Bezorger& bezorger) : poort(std::make_shared<Poort>(bezorger)) {}

SymboolLezer::~SymboolLezer() {
    poort->sluit();
}

std::shared_ptr<const Symbolen> SymboolLezer::bekend(const wxString& pad) {
    Cache& c = cache();
    std::lock_guard<std::mutex> l(c.slot);
    return c.zoek(sleutelVan(pad));
}

void SymboolLezer::lees(const wxString& pad, Klaar klaar) {
    const Sleutel k = sleutelVan(pad);
    auto geef = [p = poort, klaar = std::move(klaar)](std::shared_ptr<const Symbolen> s) {
        p->bezorg([klaar, s] { klaar(s); });
    };
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> l(c.slot);
        if (auto s = c.zoek(k)) {
            geef(std::move(s));
            return;
        }
        auto& wachtend = c.bezig[k];
        wachtend.push_back(std::move(geef));
        if (wachtend.size() > 1)
            return; // read already
    }
    std::thread([k, pad = wxString(pad.c_str())] {
        std::shared_ptr<const Symbolen> s = Symbolen::lees(pad);
        std::vector<std::function<void(std::shared_ptr<const Symbolen>)>> wachtend;
        {
            Cache& c = cache();
            std::lock_guard<std::mutex> l(c.slot);
            c.bewaar(k, s);
            wachtend = std::move(c.bezig[k]);
            c.bezig.erase(k);
        }
        for (auto& geef : wachtend)
            geef(s);
    }).detach();
}

} // namespace watch
