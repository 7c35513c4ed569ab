#pragma once
// Standard output of a streaming command, written from a thread of its own:
// a reader that stalls (a full pipe, a terminal held with Ctrl+S) then
// cannot hold the command, and --seconds and signals still end it on time.
// What waits is counted, so the stream can read less while the reader is
// behind (see taken::Achterstand); it is never dropped while the reader
// takes it, and is counted as lost when the reader takes nothing.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace cli {

class Schrijver {
public:
    explicit Schrijver(int fd);
    // Stops the thread; what was not written by then is left.
    ~Schrijver();
    Schrijver(const Schrijver&) = delete;
    Schrijver& operator=(const Schrijver&) = delete;

    // A stream whose writes queue here; they never block. After a failed
    // write (a reader that went away) they fail with its error number.
    std::FILE* bestand() const { return file; }
    // Bytes queued and not yet written; from any thread.
    size_t achter() const;
    // The first failed write's error number, 0 while none failed.
    int fout() const;
    // Waits until everything queued has gone out, or until the reader has
    // taken nothing for `stil`, or until `opgeven` says so (it is asked every
    // 50 ms or so). What was left, in bytes.
    size_t afmaken(std::chrono::milliseconds stil, const std::function<bool()>& opgeven);

    struct Staat;

private:
    std::shared_ptr<Staat> staat;
    std::FILE* file = nullptr;
};

} // namespace cli
