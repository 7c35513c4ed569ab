#pragma once
// A Bezorger for a thread without an event loop (the command line, tests):
// work is queued and runs when that thread asks for it.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "jobs/taakBeheer.h"

class WachtrijBezorger : public Bezorger {
public:
    void bezorg(std::function<void()> werk) override;
    // Runs what was queued, in order; waits up to `wachtMs` for something to
    // arrive when nothing is queued. The number of items run.
    size_t voerUit(int wachtMs = 0);

private:
    std::mutex slot;
    std::condition_variable aangekomen;
    std::deque<std::function<void()>> wachtrij;
};
