#pragma once
// One thread that owns the J-Link library: every probe job runs on it, one
// after the other, so the library (one global session) is never called
// from two threads and the window never waits for a probe.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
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
    // Drops the jobs still waiting, lets the one at hand finish, runs
    // `laatste` on the thread (the library is closed there) and joins.
    // Jobs given afterwards are dropped.
    //
    // With a `grens`, waits that long at most: a library call that never
    // returns (a probe pulled out mid-call) must not hold its caller for
    // ever. Then the thread is left to run on (detached) and false is
    // answered; this object must then outlive the thread, which the one
    // who abandons it ensures by never destroying it.
    bool sluit(std::function<void()> laatste = {},
               std::optional<std::chrono::milliseconds> grens = std::nullopt);

private:
    void loop();

    std::mutex slot;
    std::condition_variable wakker, klaar;
    std::deque<std::function<void()>> taken;
    std::function<void()> afsluiter;
    std::function<void()> peiler;
    std::chrono::milliseconds peilInterval{0};
    std::chrono::steady_clock::time_point volgendePeil{};
    bool stoppen = false;
    bool beeindigd = false; // the thread has run its last task
    std::thread draad;      // last: started once the rest is set up
};
