#include "cli/schrijver.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace cli {

struct Schrijver::Staat {
    int fd = -1;
    bool eigenFd = false; // a description of our own, not blocking
    bool socket = false;
    bool gewoon = false; // a regular file or block device: writes never stall
    std::mutex slot;
    std::condition_variable wakker, geschreven;
    std::deque<std::string> rij;
    size_t voorin = 0; // of rij.front(), written already
    std::atomic<size_t> bytes{0};
    std::atomic<int> fout{0};
    bool stop = false;

    // A write that waits at most a moment for room: -1 with errno on
    // failure, 0 when there was no room.
    ssize_t schrijfEenBeetje(const char* data, size_t n) {
        if (gewoon)
            return write(fd, data, n);
        if (socket) {
            const ssize_t r = send(fd, data, n, MSG_DONTWAIT | MSG_NOSIGNAL);
            return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : r;
        }
        if (eigenFd) {
            const ssize_t r = write(fd, data, n);
            return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : r;
        }
        // A blocking description shared with others: after POLLOUT a pipe
        // takes PIPE_BUF bytes at once without waiting.
        return write(fd, data, std::min<size_t>(n, PIPE_BUF));
    }

    bool wachtOpRuimte() {
        pollfd p{fd, POLLOUT, 0};
        const int r = poll(&p, 1, 100);
        return r > 0 && (p.revents & (POLLOUT | POLLERR | POLLHUP));
    }

    void loop() {
        // Signals are the main thread's.
        sigset_t alle;
        sigfillset(&alle);
        pthread_sigmask(SIG_BLOCK, &alle, nullptr);
        std::unique_lock<std::mutex> l(slot);
        for (;;) {
            wakker.wait(l, [this] { return stop || !rij.empty(); });
            if (stop) {
                if (eigenFd)
                    close(fd);
                return;
            }
            const std::string& voor = rij.front();
            const char* data = voor.data() + voorin;
            const size_t n = voor.size() - voorin;
            l.unlock();
            // Only this thread takes from the front: `voor` stays.
            ssize_t r = 0;
            if (gewoon || eigenFd || socket) {
                r = schrijfEenBeetje(data, n);
                if (r == 0)
                    wachtOpRuimte();
            } else if (wachtOpRuimte()) {
                r = schrijfEenBeetje(data, n);
            }
            l.lock();
            if (r < 0 && errno != EINTR) {
                int e = 0;
                fout.compare_exchange_strong(e, errno ? errno : EIO);
                rij.clear();
                voorin = 0;
                bytes = 0;
                geschreven.notify_all();
                continue;
            }
            if (r > 0) {
                voorin += static_cast<size_t>(r);
                bytes -= static_cast<size_t>(r);
                if (voorin == rij.front().size()) {
                    rij.pop_front();
                    voorin = 0;
                }
                geschreven.notify_all();
            }
        }
    }

    ssize_t neem(const char* data, size_t n) {
        if (const int e = fout.load()) {
            errno = e;
            return 0;
        }
        std::lock_guard<std::mutex> l(slot);
        // Many small writes share a piece; the queue stays a few pieces long.
        if (rij.size() > 1 && rij.back().size() < 64 * 1024)
            rij.back().append(data, n);
        else
            rij.emplace_back(data, n);
        bytes += n;
        wakker.notify_one();
        return static_cast<ssize_t>(n);
    }
};

namespace {
ssize_t schrijfNaarRij(void* cookie, const char* data, size_t n) {
    return static_cast<Schrijver::Staat*>(cookie)->neem(data, n);
}
} // namespace

Schrijver::Schrijver(int fd) : staat(std::make_shared<Staat>()) {
    staat->fd = fd;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        staat->gewoon = S_ISREG(st.st_mode) || S_ISBLK(st.st_mode);
        staat->socket = S_ISSOCK(st.st_mode);
        // A pipe or terminal opened anew is a description of our own, which
        // may be made non-blocking without touching the shell's or another
        // writer's. (A regular file is not: its offset must stay shared.)
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            const std::string pad = "/proc/self/fd/" + std::to_string(fd);
            const int eigen = open(pad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (eigen >= 0) {
                staat->fd = eigen;
                staat->eigenFd = true;
            }
        }
    }
    // The first byte written has the thread start; a stream's data may
    // follow (the first writes of the command are lines).
    std::thread([s = staat] { s->loop(); }).detach();
    cookie_io_functions_t functies{};
    functies.write = schrijfNaarRij;
    file = fopencookie(staat.get(), "w", functies);
    if (file)
        setvbuf(file, nullptr, _IOFBF, 16 * 1024);
}

Schrijver::~Schrijver() {
    if (file)
        std::fclose(file); // its buffer into the queue
    {
        std::lock_guard<std::mutex> l(staat->slot);
        staat->stop = true;
    }
    staat->wakker.notify_all();
    // The thread keeps its state: it may still be in a write that waits
    // (a terminal held) and is ended with the process.
}

size_t Schrijver::achter() const {
    return staat->bytes.load();
}

int Schrijver::fout() const {
    return staat->fout.load();
}

size_t Schrijver::afmaken(std::chrono::milliseconds stil, const std::function<bool()>& opgeven) {
    if (file)
        std::fflush(file);
    using Klok = std::chrono::steady_clock;
    std::unique_lock<std::mutex> l(staat->slot);
    size_t vorige = staat->bytes;
    auto laatsteVoortgang = Klok::now();
    while (staat->bytes > 0 && staat->fout == 0) {
        staat->geschreven.wait_for(l, std::chrono::milliseconds(50));
        const auto nu = Klok::now();
        if (staat->bytes < vorige) {
            vorige = staat->bytes;
            laatsteVoortgang = nu;
        }
        if (nu - laatsteVoortgang >= stil || (opgeven && opgeven()))
            break;
    }
    return staat->bytes;
}

} // namespace cli
