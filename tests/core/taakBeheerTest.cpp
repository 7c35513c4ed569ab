// The job controller with jobs of the test's own: what it refuses and says,
// a job that throws, cancelling, follow-ups of an owner that is gone, and
// closing while a job runs.
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "simulatorProef.h"

namespace {
struct Beheer : SimulatorProef {
    VerzamelMelder melder;
    WachtrijBezorger bezorger;
    std::unique_ptr<TaakBeheer> taken = std::make_unique<TaakBeheer>(melder, bezorger);

    // Runs what the worker delivers until no job runs (or the time is up).
    bool wachtOpEinde(int ms = 5000) {
        for (int i = 0; i < ms / 10 && taken->bezig(); ++i)
            bezorger.voerUit(10);
        return !taken->bezig();
    }
};

// A job that runs until it is released or cancelled; the follow-up counts.
Taak wachtendeTaak(const wxString& naam, std::atomic<bool>& los, int& vervolgd) {
    Taak t;
    t.naam = naam;
    t.werk = [&los, &vervolgd](ProbeSessie&, Voortgang& v) {
        while (!los && !v.geannuleerd())
            wxMilliSleep(2);
        return Taak::Daarna([&vervolgd] { ++vervolgd; });
    };
    return t;
}
} // namespace

TEST_F(Beheer, EenTweedeTaakWordtGeweigerdMetEenRegel) {
    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Writing blink.elf", los, vervolgd)));
    EXPECT_TRUE(taken->bezig());
    EXPECT_FALSE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    EXPECT_FALSE(taken->magStarten("Reading memory"));
    const std::vector<wxString> verwacht = {
        "waarschuwing: Writing blink.elf is still running: Erasing the flash was not started. "
        "Wait for it to end or cancel it.",
        "waarschuwing: Writing blink.elf is still running: Reading memory was not started. Wait "
        "for it to end or cancel it."};
    EXPECT_EQ(melder.regels, verwacht);
    los = true;
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1); // only the job that ran
    EXPECT_TRUE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 2);
}

TEST_F(Beheer, EenTaakDieGooitEindigtAlsEenMisluktTaak) {
    for (const bool standaard : {true, false}) {
        Taak t;
        t.naam = "Gooien";
        t.werk = [standaard](ProbeSessie&, Voortgang&) -> Taak::Daarna {
            if (standaard)
                throw std::runtime_error("kapot");
            throw 42;
        };
        melder.regels.clear();
        ASSERT_TRUE(taken->start(t));
        ASSERT_TRUE(wachtOpEinde()) << "the busy state clears";
        EXPECT_EQ(melder.regels,
                  std::vector<wxString>{standaard
                                            ? "fout: Gooien stopped on an internal error (kapot)."
                                            : "fout: Gooien stopped on an internal error."});
    }
    // The worker lives on.
    std::atomic<bool> los{true};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Daarna", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1);
}

TEST_F(Beheer, AnnulerenEnEenEigenaarDieErNietMeerIs) {
    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Reading memory", los, vervolgd)));
    taken->annuleer();
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1); // a cancelled job still ends in its follow-up

    auto eigenaar = std::make_unique<wxEvtHandler>();
    ASSERT_TRUE(
        taken->start(wachtendeTaak("Listing the J-Link devices", los, vervolgd), eigenaar.get()));
    eigenaar.reset();
    los = true;
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1) << "no follow-up for an owner that is gone";
}

TEST_F(Beheer, SluitenAnnuleertWachtEnSluitDeSessie) {
    bool verbonden = false;
    ASSERT_TRUE(taken->start(
        taken::verbind(taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false,
                                                         0x08000000, 64, "", 123456789, ""),
                                            false, 0),
                       [&](const ProbeSessie::VerbindUitkomst& u) { verbonden = u.verbonden; })));
    ASSERT_TRUE(wachtOpEinde());
    ASSERT_TRUE(verbonden) << melder.alles();

    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Reading memory", los, vervolgd)));
    taken->sluit(); // returns once the worker is joined: the job saw the cancel
    bezorger.voerUit();
    EXPECT_EQ(vervolgd, 0) << "no follow-up while closing";
    EXPECT_TRUE(calls().EndsWith("JLINKARM_Close()\n")) << calls();
    EXPECT_FALSE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    EXPECT_TRUE(melder.bevat("The window is closing: Erasing the flash was not started."));
    taken.reset(); // a second close does nothing
}
