#include "jobs/werker.h"

Werker::Werker() : draad([this] { loop(); }) {}

Werker::~Werker() {
    {
        std::lock_guard<std::mutex> l(slot);
        stoppen = true;
        taken.clear();
    }
    wakker.notify_all();
    draad.join();
}

void Werker::voegToe(std::function<void()> taak) {
    {
        std::lock_guard<std::mutex> l(slot);
        taken.push_back(std::move(taak));
    }
    wakker.notify_one();
}

void Werker::wachtTotLeeg() {
    std::unique_lock<std::mutex> l(slot);
    leeg.wait(l, [this] { return taken.empty() && !bezig; });
}

void Werker::loop() {
    for (;;) {
        std::function<void()> taak;
        {
            std::unique_lock<std::mutex> l(slot);
            wakker.wait(l, [this] { return stoppen || !taken.empty(); });
            if (stoppen)
                return;
            taak = std::move(taken.front());
            taken.pop_front();
            bezig = true;
        }
        taak();
        {
            std::lock_guard<std::mutex> l(slot);
            bezig = false;
        }
        leeg.notify_all();
    }
}
