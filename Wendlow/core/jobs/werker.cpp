#include "jobs/werker.h"

Werker::Werker() : draad([this] { loop(); }) {}

Werker::~Werker() {
    sluit();
}

void Werker::voegToe(std::function<void()> taak) {
    {
        std::lock_guard<std::mutex> l(slot);
        if (stoppen)
            return;
        taken.push_back(std::move(taak));
    }
    wakker.notify_one();
}

void Werker::wachtTotLeeg() {
    std::unique_lock<std::mutex> l(slot);
    leeg.wait(l, [this] { return (taken.empty() && !bezig) || stoppen; });
}

void Werker::sluit(std::function<void()> laatste) {
    {
        std::lock_guard<std::mutex> l(slot);
        if (stoppen)
            return;
        stoppen = true;
        taken.clear();
        afsluiter = std::move(laatste);
    }
    wakker.notify_all();
    leeg.notify_all();
    draad.join();
}

void Werker::loop() {
    for (;;) {
        std::function<void()> taak;
        {
            std::unique_lock<std::mutex> l(slot);
            wakker.wait(l, [this] { return stoppen || !taken.empty(); });
            if (stoppen)
                break;
            taak = std::move(taken.front());
            taken.pop_front();
            bezig = true;
        }
        // A job that throws must not take the thread (and the program) down;
        // the job controller reports what it threw.
        try {
            taak();
        } catch (...) {
        }
        {
            std::lock_guard<std::mutex> l(slot);
            bezig = false;
        }
        leeg.notify_all();
    }
    if (afsluiter) {
        try {
            afsluiter();
        } catch (...) {
        }
    }
}
