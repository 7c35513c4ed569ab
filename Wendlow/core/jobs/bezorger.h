#pragma once
// Work handed from a thread of ours to the thread of the one who asked for
// it (the window's event loop, or the command line's own thread).
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <wx/event.h>
#include <wx/timer.h>

// Runs work on the owner's thread. Called from other threads.
class Bezorger {
public:
    virtual ~Bezorger() = default;
    virtual void bezorg(std::function<void()> werk) = 0;
};

// Through the owner's event loop, a little at a time: the work waiting runs
// for at most `budget` per turn of the loop, and the rest after the loop has
// seen to input and drawing. A stream that delivers faster than the window
// can show it then slows the stream (see taken::Achterstand), never a key
// press or a button. Work still waiting is dropped with this, which belongs
// to `doel` (its first turn comes through doel's queue).
class EvtBezorger : public Bezorger {
public:
    explicit EvtBezorger(wxEvtHandler& doel,
                         std::chrono::milliseconds budget = std::chrono::milliseconds(8));
    ~EvtBezorger() override;
    void bezorg(std::function<void()> werk) override;

private:
    void draai();

    wxEvtHandler& doel;
    const std::chrono::milliseconds budget;
    std::mutex slot;
    std::deque<std::function<void()>> rij;
    bool gepland = false; // a turn is coming
    wxTimer klok;         // the next turn, after the loop's own work
    std::shared_ptr<bool> levend = std::make_shared<bool>(true);
};

// A Bezorger that can be closed for good: once closed, whatever a thread
// still hands over reaches nobody. For threads that may outlive the one
// they work for.
class Poort : public Bezorger {
public:
    explicit Poort(Bezorger& bezorger) : bezorger(&bezorger) {}
    void bezorg(std::function<void()> werk) override {
        std::lock_guard<std::mutex> l(slot);
        if (bezorger)
            bezorger->bezorg(std::move(werk));
    }
    void sluit() {
        std::lock_guard<std::mutex> l(slot);
        bezorger = nullptr;
    }

private:
    std::mutex slot;
    Bezorger* bezorger;
};
