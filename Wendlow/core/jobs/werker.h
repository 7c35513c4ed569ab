#pragma once
// One thread that owns the J-Link library: every probe job of the window
// runs on it, one after the other, so the library (one global session) is
// never called from two threads and the window never waits for a probe.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class Werker {
public:
    Werker();
    // Lets the job at hand finish, drops the ones still waiting, and joins.
    ~Werker();
    Werker(const Werker&) = delete;
    Werker& operator=(const Werker&) = delete;

    void voegToe(std::function<void()> taak);
    // Until every job given so far has run.
    void wachtTotLeeg();

private:
    void loop();

    std::mutex slot;
    std::condition_variable wakker, leeg;
    std::deque<std::function<void()>> taken;
    bool bezig = false;
    bool stoppen = false;
    std::thread draad; // last: started once the rest is set up
};
