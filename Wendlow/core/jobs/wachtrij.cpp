/*
 * Work handed over from any thread is appended under the mutex and runs in arrival order when the
 * owning thread calls voerUit; a wachtMs of zero returns at once.
 */
#include "jobs/wachtrij.h"

#include <chrono>

void WachtrijBezorger::bezorg(std::function<void()> werk) {
    {
        std::lock_guard<std::mutex> l(slot);
        wachtrij.push_back(std::move(werk));
    }
    aangekomen.notify_one();
}

size_t WachtrijBezorger::voerUit(int wachtMs) {
    std::deque<std::function<void()>> nu;
    {
        std::unique_lock<std::mutex> l(slot);
        if (wachtrij.empty() && wachtMs > 0)
            aangekomen.wait_for(l, std::chrono::milliseconds(wachtMs),
                                [this] { return !wachtrij.empty(); });
        // Swapping out the whole queue lets the work run unlocked, so work that calls bezorg again
        // lands in the next voerUit rather than this one.
        nu.swap(wachtrij);
    }
    for (auto& werk : nu)
        werk();
    return nu.size();
}
