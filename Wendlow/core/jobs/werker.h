#pragma once
// One thread that owns the J-Link library: every probe job runs on it, one
// after the other, so the library (one global session) is never called
// from two threads and the window never waits for a probe.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class Werker {
public:
    Werker();
    // sluit() without a last task, if it was not called.
    ~Werker();
    Werker(const Werker&) = delete;
    Werker& operator=(const Werker&) = delete;

    void voegToe(std::function<void()> taak);
    // Work that runs whenever no job waits, at most every `interval`: the
    // streams polled from the probe. Jobs always go first. Null: none.
    // May be called on the thread itself.
    void zetPeiler(std::function<void()> peil, std::chrono::milliseconds interval);
    // Until every job given so far has run.
    void wachtTotLeeg();
    // Drops the jobs still waiting, lets the one at hand finish, runs
    // `laatste` on the thread (the library is closed there) and joins.
    // Jobs given afterwards are dropped.
    void sluit(std::function<void()> laatste = {});

private:
    void loop();

    std::mutex slot;
    std::condition_variable wakker, leeg;
    std::deque<std::function<void()>> taken;
    std::function<void()> afsluiter;
    std::function<void()> peiler;
    std::chrono::milliseconds peilInterval{0};
    std::chrono::steady_clock::time_point volgendePeil{};
    bool bezig = false;
    bool stoppen = false;
    std::thread draad; // last: started once the rest is set up
};
