#include "plugins/host/tests/PlugInTestFolder.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using plugintest::MemorySource;
using plugintest::PlugInTestFolder;

class CrashGuard : public PlugInTestFolder {
protected:
    // Opens `bytes` as the picture `path` with the manager's only decoder and decodes it.
    std::int32_t Decode(plugins::CPlugInManager& manager, const std::string& path, const std::string& bytes)
    {
        plugins::ID_PlugIn* decoder = manager.Decoders().at(0);
        void* image = nullptr;
        const std::int32_t opened = decoder->OpenImage(MemorySource(path, bytes), &image);
        if (opened != 0)
            return opened;
        IDP_DecodeParams params{};
        IDP_DecodeResult result{};
        const std::int32_t decoded = decoder->PageDecode(image, &params, &result);
        decoder->CloseImage(image);
        return decoded;
    }
    std::unique_ptr<plugins::CPlugInManager> Start()
    {
        auto manager = StartManager();
        manager->SetHandleExceptions(true);
        return manager;
    }
};

TEST_F(CrashGuard, WithoutAnErrorHandlerACrashIsReportedAndThePlugInStaysUsable)
{
    Install("fixnover");
    auto manager = Start();
    EXPECT_EQ(Decode(*manager, "/pictures/a.fxd", "FIXDT"), -14);
    EXPECT_TRUE(manager->Decoders()[0]->IsUsable());
    EXPECT_EQ(Decode(*manager, "/pictures/a.fxd", "FIXDx"), -1200);
    EXPECT_EQ(manager->Decoders()[0]->GetErrorText(-1200, 64), "fixture failure");
    EXPECT_EQ(manager->Decoders()[0]->GetErrorText(-1300, 64), "");
}

TEST_F(CrashGuard, ACrashWhileLoadingIsReportedAfterTheLoadLetGo)
{
    const std::string path = Install("fixinitcrash");
    auto manager = StartManager(false);
    manager->SetHandleExceptions(true);
    int reports = 0;
    // Like the crash dialog: the user switches the plug-in off, which unloads it.
    manager->SetCrashReporter([&](plugins::PlugIn& plugIn) {
        ++reports;
        plugIn.SetUsable(false);
        plugIn.Unload();
    });
    plugins::ID_PlugIn decoder(*manager);
    decoder.SetFile(path, 0, {});
    m_appInfo.quiet = false;
    EXPECT_EQ(decoder.Load(), plugins::kInitFailed);
    EXPECT_FALSE(decoder.IsLoaded());
    EXPECT_EQ(reports, 0); // the manager of a quiet program only traces

    auto talking = std::make_unique<plugins::CPlugInManager>();
    talking->Init(m_appInfo, true);
    talking->SetHandleExceptions(true);
    talking->SetCrashReporter([&](plugins::PlugIn& plugIn) {
        ++reports;
        plugIn.SetUsable(false);
        plugIn.Unload();
    });
    plugins::ID_PlugIn other(*talking);
    other.SetFile(path, 0, {});
    EXPECT_EQ(other.Load(), plugins::kInitFailed);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(other.IsUsable());
}

TEST_F(CrashGuard, TheErrorHandlerDecidesHowLongThePlugInStops)
{
    Install("fixdec");
    struct Case { const char* outcome; bool usableThisRun; bool usableNextRun; };
    const Case cases[] = {{"1", true, true}, {"4", false, true}, {"2", false, false}};
    for (const Case& c : cases) {
        ::setenv("FIXTURE_ERROR_OUTCOME", c.outcome, 1);
        {
            auto manager = Start();
            ASSERT_TRUE(manager->Decoders()[0]->IsUsable()) << c.outcome;
            EXPECT_EQ(Decode(*manager, "/pictures/a.fxd", "FIXDT"), -14);
            EXPECT_EQ(manager->Decoders()[0]->IsUsable(), c.usableThisRun) << c.outcome;
            EXPECT_EQ(manager->Decoders()[0]->IsLoaded(), c.usableThisRun) << c.outcome;
        }
        auto next = Start();
        EXPECT_EQ(next->Decoders()[0]->IsUsable(), c.usableNextRun) << c.outcome;
        next->Decoders()[0]->SetUsable(true);
        next->SaveCachedInfoOfKinds(0xFFFFFFFFu);
    }
}

TEST_F(CrashGuard, UnattendedCrashesQuarantineThePictureInsteadOfThePlugIn)
{
    Install("fixdec");
    ::setenv("FIXTURE_ERROR_OUTCOME", "4", 1);
    auto manager = Start();
    manager->SetUnattended();
    EXPECT_EQ(Decode(*manager, "/pictures/bad.fxd", "FIXDT"), -14);
    EXPECT_EQ(Decode(*manager, "/pictures/open.fxd", "FIXDO"), -12);
    EXPECT_TRUE(manager->Decoders()[0]->IsUsable());
    EXPECT_EQ(manager->Quarantine().Files(), (std::vector<std::string>{"/pictures/bad.fxd", "/pictures/open.fxd"}));

    auto next = Start();
    next->Decoders()[0]->SetUsable(false);
    EXPECT_EQ(Decode(*next, "/pictures/bad.fxd", "FIXDx"), -7);
    EXPECT_EQ(Decode(*next, "/pictures/good.fxd", "FIXDx"), -14);
    // Bytes without a file name are never quarantined.
    EXPECT_FALSE(next->Quarantine().IsQuarantined("bad.fxd"));
}

TEST_F(CrashGuard, AdditionsOfTwoProcessesAreBothKept)
{
    Install("fixdec");
    auto manager = Start();
    const pid_t child = ::fork();
    if (child == 0) {
        plugins::PlugInQuarantine other;
        other.OfferQuarantine(*manager->Decoders()[0], "/pictures/one.fxd", true);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    manager->Quarantine().OfferQuarantine(*manager->Decoders()[0], "/pictures/two.fxd", true);
    EXPECT_EQ(manager->Quarantine().Files(), (std::vector<std::string>{"/pictures/one.fxd", "/pictures/two.fxd"}));
}

class CrashJournalAcrossRuns : public CrashGuard {
protected:
    // A child process that segfaults inside the decoder while decoding `path`.
    void CrashInChild(const std::string& path)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            auto manager = Start();
            Decode(*manager, path, "FIXDS");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The fault ends the child: by the signal, or by the handler that was
        // there before ours (a sanitizer's reports and exits).
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        }
    }
};

TEST_F(CrashJournalAcrossRuns, TheNextStartQuarantinesThePictureOfAFatalCrash)
{
    Install("fixdec");
    Start();
    CrashInChild("/pictures/fatal.fxd");
    auto next = Start();
    EXPECT_TRUE(next->Quarantine().IsQuarantined("/pictures/fatal.fxd"));
    EXPECT_TRUE(next->Decoders()[0]->IsUsable());
    EXPECT_EQ(Decode(*next, "/pictures/fatal.fxd", "FIXDx"), -7);
    // The journal is used once.
    auto third = Start();
    EXPECT_TRUE(third->Decoders()[0]->IsUsable());
}

TEST_F(CrashJournalAcrossRuns, AFatalCrashAboutNoPictureStopsThePlugInForGood)
{
    Install("fixdec");
    Start();
    CrashInChild("");
    auto next = Start();
    EXPECT_FALSE(next->Decoders()[0]->IsUsable());
    EXPECT_FALSE(Start()->Decoders()[0]->IsUsable());
}

} // namespace
