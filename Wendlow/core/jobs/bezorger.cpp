#include "jobs/bezorger.h"

EvtBezorger::EvtBezorger(wxEvtHandler& d, std::chrono::milliseconds b) : doel(d), budget(b) {
    klok.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { draai(); });
}

EvtBezorger::~EvtBezorger() {
    *levend = false;
    klok.Stop();
}

void EvtBezorger::bezorg(std::function<void()> werk) {
    std::lock_guard<std::mutex> l(slot);
    rij.push_back(std::move(werk));
    if (gepland)
        return;
    gepland = true;
    // Both live on the owner's thread: the flag is read where it is cleared.
    doel.CallAfter([this, weet = std::weak_ptr<bool>(levend)] {
        if (const auto l = weet.lock(); l && *l)
            draai();
    });
}

void EvtBezorger::draai() {
    using Klok = std::chrono::steady_clock;
    const auto einde = Klok::now() + budget;
    do {
        std::function<void()> werk;
        {
            std::lock_guard<std::mutex> l(slot);
            if (rij.empty()) {
                gepland = false;
                return;
            }
            werk = std::move(rij.front());
            rij.pop_front();
        }
        werk();
    } while (Klok::now() < einde);
    // Not through the queue again: the loop empties that before it looks
    // at input. A timer comes after.
    klok.StartOnce(1);
}
