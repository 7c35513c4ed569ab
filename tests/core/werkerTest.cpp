// The worker on its own: jobs in order, the poller only between jobs, the
// last task on the thread at the close, and a close that does not wait for
// ever on a job that does not end.
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include "jobs/werker.h"

namespace {
using namespace std::chrono_literals;

template <class F> bool wachtTot(F&& klaar, std::chrono::milliseconds grens = 5000ms) {
    const auto einde = std::chrono::steady_clock::now() + grens;
    while (!klaar() && std::chrono::steady_clock::now() < einde)
        std::this_thread::sleep_for(1ms);
    return klaar();
}
} // namespace

TEST(Werker, TakenOpVolgordeEnDePeilerErTussen) {
    Werker werker;
    std::mutex slot;
    std::vector<int> gedaan;
    std::atomic<bool> los{false};
    std::atomic<int> peilingenTijdensTaak{0}, peilingen{0};
    std::atomic<bool> inTaak{false};
    // The first job holds the thread; the others queue behind it.
    werker.voegToe([&] {
        inTaak = true;
        while (!los)
            std::this_thread::sleep_for(1ms);
        inTaak = false;
        std::lock_guard<std::mutex> l(slot);
        gedaan.push_back(0);
    });
    for (int i = 1; i <= 3; ++i)
        werker.voegToe([&, i] {
            std::lock_guard<std::mutex> l(slot);
            gedaan.push_back(i);
        });
    werker.zetPeiler(
        [&] {
            ++peilingen;
            if (inTaak)
                ++peilingenTijdensTaak;
        },
        1ms);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(peilingen, 0) << "jobs go first";
    los = true;
    ASSERT_TRUE(wachtTot([&] { return peilingen > 5; }));
    {
        std::lock_guard<std::mutex> l(slot);
        EXPECT_EQ(gedaan, (std::vector<int>{0, 1, 2, 3}));
    }
    EXPECT_EQ(peilingenTijdensTaak, 0);
    werker.zetPeiler(nullptr, 0ms);
    const int daarna = peilingen;
    std::this_thread::sleep_for(20ms);
    EXPECT_LE(peilingen, daarna + 1) << "no poller, no polls";
}

TEST(Werker, SluitenLaatDeLopendeTaakAfmakenEnSlaatDeRestOver) {
    std::atomic<bool> los{false}, laatsteGedaan{false};
    std::atomic<int> gedaan{0};
    std::thread::id draad, laatsteDraad;
    {
        Werker werker;
        werker.voegToe([&] {
            draad = std::this_thread::get_id();
            while (!los)
                std::this_thread::sleep_for(1ms);
            ++gedaan;
        });
        werker.voegToe([&] { ++gedaan; }); // still waiting at the close: dropped
        std::this_thread::sleep_for(10ms);
        std::thread lossen([&] {
            std::this_thread::sleep_for(20ms);
            los = true;
        });
        EXPECT_TRUE(werker.sluit([&] {
            laatsteDraad = std::this_thread::get_id();
            laatsteGedaan = true;
        }));
        lossen.join();
        werker.voegToe([&] { ++gedaan; }); // after the close: dropped
    }
    EXPECT_EQ(gedaan, 1);
    EXPECT_TRUE(laatsteGedaan);
    EXPECT_EQ(laatsteDraad, draad) << "the last task runs on the worker";
}

// A job that never returns: the close answers false once its limit has
// passed and leaves the thread behind. The worker is kept for the thread's
// sake, as the job controller keeps it.
TEST(Werker, EenTaakDieNietEindigtHoudtHetSluitenNietOp) {
    static std::atomic<bool> los{false};
    // Never destroyed: the thread left behind may still use it.
    static auto* werker = new Werker;
    std::atomic<bool> laatste{false};
    werker->voegToe([] {
        while (!los)
            std::this_thread::sleep_for(1ms);
    });
    std::this_thread::sleep_for(10ms);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(werker->sluit([&] { laatste = true; }, 50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
    EXPECT_FALSE(werker->sluit()) << "a second close knows it too";
    // Once the job does return, the thread ends with the last task.
    los = true;
    EXPECT_TRUE(wachtTot([&] { return laatste.load(); }));
}
