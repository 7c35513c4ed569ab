#pragma once
// Work handed from a thread of ours to the thread of the one who asked for
// it (the window's event loop, or the command line's own thread).
#include <functional>
#include <mutex>
#include <wx/event.h>

// Runs work on the owner's thread. Called from other threads.
class Bezorger {
public:
    virtual ~Bezorger() = default;
    virtual void bezorg(std::function<void()> werk) = 0;
};

// Through an event handler's queue: work runs when the handler's event loop
// gets to it, and is dropped with the handler.
class EvtBezorger : public Bezorger {
public:
    explicit EvtBezorger(wxEvtHandler& doel) : doel(doel) {}
    void bezorg(std::function<void()> werk) override { doel.CallAfter(std::move(werk)); }

private:
    wxEvtHandler& doel;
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
