/*
 * Runs every job on the one thread started here, in the order voegToe gave them. Between jobs the
 * poller set by zetPeiler may run. sluit drops what waits, lets the loop run the last function,
 * and then joins the thread or, past its limit, detaches it.
 */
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

void Werker::zetPeiler(std::function<void()> peil, std::chrono::milliseconds interval) {
    {
        std::lock_guard<std::mutex> l(slot);
        peiler = std::move(peil);
        peilInterval = interval;
        // Setting the next poll to now makes a new poller run as soon as the loop finds no job
        // waiting.
        volgendePeil = std::chrono::steady_clock::now();
    }
    wakker.notify_one();
}

bool Werker::sluit(std::function<void()> laatste, std::optional<std::chrono::milliseconds> grens) {
    {
        std::unique_lock<std::mutex> l(slot);
        // A second sluit, such as the destructor's after an earlier call, keeps the first call's
        // last function.
        if (!stoppen) {
            stoppen = true;
            taken.clear();
            afsluiter = std::move(laatste);
        }
    }
    wakker.notify_all();
    // After a timed-out sluit has detached the thread it is no longer joinable, so this only
    // reports whether it has finished since.
    if (!draad.joinable())
        return beeindigd;
    if (grens) {
        std::unique_lock<std::mutex> l(slot);
        if (!klaar.wait_for(l, *grens, [this] { return beeindigd; })) {
            l.unlock();
            draad.detach();
            return false;
        }
    }
    draad.join();
    return true;
}

void Werker::loop() {
    for (;;) {
        std::function<void()> taak;
        {
            std::unique_lock<std::mutex> l(slot);
            auto klaarVoorWerk = [this] { return stoppen || !taken.empty(); };
            while (!klaarVoorWerk()) {
                if (!peiler) {
                    wakker.wait(l);
                } else if (std::chrono::steady_clock::now() >= volgendePeil) {
                    volgendePeil = std::chrono::steady_clock::now() + peilInterval;
                    // The poller is copied, so a zetPeiler during the poll affects only later
                    // rounds.
                    taak = peiler;
                    break;
                } else {
                    wakker.wait_until(l, volgendePeil);
                }
            }
            // Stopping wins over waiting jobs: sluit has already emptied the queue, and the loop
            // leaves to run the last function.
            if (stoppen)
                break;
            if (!taak) {
                taak = std::move(taken.front());
                taken.pop_front();
            }
        }
        // A job that throws must not take the thread (and the program) down;
        // the job controller reports what it threw.
        try {
            taak();
        } catch (...) {
        }
    }
    std::function<void()> laatste;
    {
        std::lock_guard<std::mutex> l(slot);
        laatste = std::move(afsluiter);
    }
    if (laatste) {
        try {
            laatste();
        } catch (...) {
        }
    }
    {
        std::lock_guard<std::mutex> l(slot);
        // beeindigd is set under the lock only after the last function, so a timed sluit waiting
        // on klaar sees the thread as finished only when it is.
        beeindigd = true;
    }
    klaar.notify_all();
}
