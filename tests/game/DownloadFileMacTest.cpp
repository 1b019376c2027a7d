// The file worker against the loopback content host, in both of its modes
// (blocking on the worker pool, stepwise on the frame loop).

#include "remote/DownloadFileMac.h"

#include <gtest/gtest.h>

#include <string>

#include "ZipBytes.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "remote/DownloadManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/SelfSignedTlsServer.h"
#include "support/TestRuntime.h"

namespace {

using GameFrameWork::Download::DownloadFileMac;
using GameFrameWork::Download::DownloadManager;
using GameFrameWork::Download::DownloadUnit;
using GameFrameWork::Download::DownloadUnitPtr;
using gametest::ZipOf;
using testsupport::ContentSwitches;
using testsupport::LoopbackHttpServer;
namespace Files = engine::Files;

// Downloads files from a local server through DownloadManager and checks the result, the files
// left on disk and often the requests the server saw. Nearly every test runs its cases in both
// modes, each with a new Host, so request counts and leftover files do not carry over. A case sets
// the server's switches, the unit's options and any earlier files first, then calls Fetch, which
// starts the download and steps the runtime until one of the unit's two callbacks has run. What
// stands at savePath and at savePath + ".temp" afterwards tells whether a failure was kept away
// from the finished file.
enum class Mode { Blocking, Stepwise };

// 40000 letters that repeat every 26, so a part joined at the wrong place shows up in the content:
// byte 12345 is 'v', as 12345 % 26 is 21.
const std::string kBody = [] {
    std::string s;
    for (int i = 0; i < 40000; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}();

// A success has complete set and error empty. A failure leaves complete false and carries the text
// handed to errorFunc.
struct Outcome {
    bool complete = false;
    std::string error;
};

// Members are destroyed in reverse order, so the server goes first and the runtime outlives it.
struct Host {
    testsupport::TestRuntime rt;
    LoopbackHttpServer server;

    // "/f.ab" is saved as out/f.ab below the data path. The folder is not made here, so a test
    // that puts a file there beforehand creates it first. The name is also what RemoveAllList is
    // given later.
    DownloadUnitPtr Unit(const std::string& path) {
        auto u = std::make_shared<DownloadUnit>();
        u->name = path;
        u->downUrl = server.BaseUrl() + path;
        u->savePath = Files::Combine(rt.DataPath(), "out" + path);
        return u;
    }
    // dt is how far the game clock moves with each step. With 0 it stands still, so waits measured
    // on that clock cannot end; tests that go through retries pass a positive value.
    Outcome Fetch(const DownloadUnitPtr& u, Mode mode, double dt = 0) {
        Outcome out;
        bool done = false;
        u->completeFunc = [&](const DownloadUnitPtr&) { out.complete = done = true; };
        u->errorFunc = [&](const DownloadUnitPtr&, const std::string& e) {
            out.error = e;
            done = true;
        };
        auto* jobs = DownloadManager::GetInstance();
        // The two entry points report admission differently: the blocking one by a valid future,
        // the stepwise one by a bool.
        const bool admitted = mode == Mode::Blocking ? jobs->DownloadTask(u, true).valid()
                                                     : jobs->DownloadRoutine(u, true);
        EXPECT_TRUE(admitted);
        EXPECT_TRUE(rt.StepUntil([&] { return done; }, dt));
        // Both callbacks refer to locals of this call, and the unit lives on and may be fetched
        // again, so they are cleared before returning.
        u->completeFunc = nullptr;
        u->errorFunc = nullptr;
        return out;
    }
    // Gives an empty string when the last request had no range, as when a complete leftover makes
    // a body request needless. At least one request must have been made, since the index is the
    // count minus one.
    std::string RangeOfLast() const {
        auto r = server.Request(server.RequestCount() - 1);
        auto it = r.headers.find("range");
        return it == r.headers.end() ? "" : it->second;
    }
};

const char* Name(Mode m) {
    return m == Mode::Blocking ? "blocking" : "stepwise";
}

TEST(DownloadFileMac, DigestChecks) {
    const std::string md5 = LoopbackHttpServer::Md5Hex(kBody);
    // The comparison is by exact text, so the same digest in capitals counts as a mismatch.
    std::string upper = md5;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // fromHeader asks for the digest the server sends and expected is one given by the caller.
    // With neither at hand the file is accepted unchecked. The error text names the expected
    // digest first, then the one worked out from the body.
    struct Case {
        const char* what;
        bool header;
        bool fromHeader;
        std::string expected;
        std::string error;  // empty: completes
    } cases[] = {
        {"digest from the header", true, true, "", ""},
        {"no header: not checked", false, true, "", ""},
        {"caller's digest", true, false, md5, ""},
        {"wrong digest", true, false, std::string(32, '0'),
         "文件MD5校验出错: " + std::string(32, '0') + " != " + md5},
        {"upper case never matches", false, false, upper,
         "文件MD5校验出错: " + upper + " != " + md5},
    };
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(mode)) + ": " + c.what);
            Host host;
            host.server.ServeFiles({{"/f.ab", kBody}});
            host.server.SetSwitches({.md5Header = c.header});
            auto u = host.Unit("/f.ab");
            u->isS3md5 = c.fromHeader;
            u->md5 = c.expected;
            ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(u->savePath)));
            // An earlier file at the final path shows both sides: a good download replaces it and
            // a failed one leaves "old" in place.
            ASSERT_TRUE(Files::WriteAtomic(u->savePath, "old"));
            Outcome out = host.Fetch(u, mode);
            EXPECT_EQ(out.error, c.error);
            EXPECT_EQ(out.complete, c.error.empty());
            EXPECT_EQ(Files::ReadText(u->savePath), c.error.empty() ? kBody : "old");
            EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
        }
    }
}

TEST(DownloadFileMac, LengthsAndBrokenBodies) {
    // The modes differ on an empty file: the blocking one refuses a length of 0, while the
    // stepwise one goes on and stores an empty file. For a cut body the blocking mode's length
    // message is checked, but only the common prefix for the stepwise one.
    struct Case {
        const char* what;
        Mode mode;
        std::string body;
        ContentSwitches switches;
        std::string error;  // a prefix; empty: completes
    } cases[] = {
        {"zero length refused", Mode::Blocking, "", {}, "获取文件长度为 0"},
        {"zero length passes the HEAD", Mode::Stepwise, "", {}, ""},
        // Nothing would bound such a body: it is refused for what it is.
        {"no length",
         Mode::Blocking,
         kBody,
         {.noLength = true},
         "下载中途出错:the answer gives no length"},
        {"no length",
         Mode::Stepwise,
         kBody,
         {.noLength = true},
         "下载中途出错:the answer gives no length"},
        {"a cut body",
         Mode::Blocking,
         kBody,
         {.cutBody = true},
         "下载中途出错:本地文件与线上文件长度不一致"},
        {"a cut body", Mode::Stepwise, kBody, {.cutBody = true}, "下载中途出错:"},
        {"missing file", Mode::Blocking, "", {}, "请求错误: HTTP 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.mode)) + ": " + c.what);
        Host host;
        // Serving another path instead makes the request for /f.ab end in a 404.
        if (std::string(c.what) != "missing file")
            host.server.ServeFiles({{"/f.ab", c.body}});
        else
            host.server.ServeFiles({{"/other.ab", c.body}});
        host.server.SetSwitches(c.switches);
        auto u = host.Unit("/f.ab");
        Outcome out = host.Fetch(u, c.mode);
        // Only as much of the message as the case gives is compared. For an empty expectation that
        // is nothing at all, so the check of complete below carries those rows.
        EXPECT_EQ(out.error.substr(0, c.error.size()), c.error) << out.error;
        EXPECT_EQ(out.complete, c.error.empty());
        EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
        if (c.error.empty()) {
            // ReadText gives an optional, so for the empty body this also proves that a file was
            // written: a missing one would not equal "".
            EXPECT_EQ(Files::ReadText(u->savePath), c.body);
        }
    }
}

TEST(DownloadFileMac, LeftoverTemporaryFiles) {
    // leftover is the size of the temporary file found at the start. The ranges end at the file's
    // length, not at its last byte 39999, so a resume after 12345 bytes asks for 12345-40000.
    struct Case {
        const char* what;
        bool clearTemp;
        size_t leftover;
        bool ignoreRanges;
        const char* error;  // without the blocking mode's "下载中途出错:" prefix
        const char* stepwiseRange;
    } cases[] = {
        {"cleared first, then all from 0", true, 100, false, "", "bytes=0-40000"},
        {"equal: nothing read", false, kBody.size(), false, "", ""},
        {"longer: refused", false, kBody.size() + 5, false, "本地已下载临时文件大于线上文件长度",
         ""},
        {"shorter: resumed", false, 12345, false, "", "bytes=12345-40000"},
    };
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(mode)) + ": " + c.what);
            Host host;
            host.server.ServeFiles({{"/f.ab", kBody}});
            host.server.SetSwitches({.ignoreRanges = c.ignoreRanges});
            auto u = host.Unit("/f.ab");
            u->isS3md5 = true;
            u->clearTempFile = c.clearTemp;
            // Cuts the leftover from the true content plus five extra letters: 12345 gives a real
            // beginning, 40000 the whole file, and 40005 one that is five bytes too long.
            std::string left = (kBody + "xxxxx").substr(0, c.leftover);
            if (c.clearTemp) left = std::string(c.leftover, '#');  // would fail the digest
            ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(u->savePath)));
            ASSERT_TRUE(Files::WriteAtomic(u->savePath + ".temp", left));
            Outcome out = host.Fetch(u, mode);
            std::string error = c.error;
            // The blocking mode puts its general prefix before this error and the stepwise mode
            // does not, so the expected text is put together per mode.
            if (!error.empty() && mode == Mode::Blocking) error = "下载中途出错:" + error;
            EXPECT_EQ(out.error, error);
            EXPECT_EQ(out.complete, error.empty());
            // Holds for the refused leftover too: were it kept, the next attempt would meet the
            // same oversized file again.
            EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
            if (error.empty()) {
                EXPECT_EQ(Files::ReadText(u->savePath), kBody);
            }
            // The stepwise mode sends a range even for a full download, from 0. For the blocking
            // mode the range is checked only where it resumes.
            if (mode == Mode::Stepwise) {
                EXPECT_EQ(host.RangeOfLast(), c.stepwiseRange);
            }
            if (mode == Mode::Blocking && c.leftover == 12345) {
                EXPECT_EQ(host.RangeOfLast(), "bytes=12345-40000");
            }
        }
    }
}

TEST(DownloadFileMac, AResumeAnsweredWithTheWholeFileStartsAgain) {
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        SCOPED_TRACE(Name(mode));
        Host host;
        host.server.ServeFiles({{"/f.ab", kBody}});
        // The server answers a range request with the whole file. Adding that to the 1000 bytes on
        // disk would give 41000, so the part has to be dropped first.
        host.server.SetSwitches({.ignoreRanges = true});
        auto u = host.Unit("/f.ab");
        u->clearTempFile = false;
        u->isS3md5 = true;
        ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(u->savePath)));
        ASSERT_TRUE(Files::WriteAtomic(u->savePath + ".temp", kBody.substr(0, 1000)));
        Outcome out = host.Fetch(u, mode);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(Files::ReadText(u->savePath), kBody) << "the part is not kept twice";
        EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
    }
}

// A host that lies, redirects, never ends or is a sign-in page: nothing it
// sends replaces the file, and no part of it is kept.
TEST(DownloadFileMac, HostileAnswersAreRefusedAndLeaveTheOldFile) {
    const std::string md5 = LoopbackHttpServer::Md5Hex(kBody);
    // The file check returns a reason to refuse, or an empty string to accept. The reason ends up
    // after the prefix in the error text.
    auto refuseHtml = [](const std::string& path) -> std::string {
        auto text = Files::ReadText(path);
        return text && text->rfind("<html>", 0) == 0 ? "a web page" : "";
    };
    // A maxSize of 1 << 20 is the 1048576 named in the length error, far above the 40000 bytes of
    // the real file. A maxSize of 0 stands for no bound given by the caller. The body cut to 100
    // bytes is caught by its digest, of which only the expected half is spelled out.
    struct Case {
        const char* what;
        ContentSwitches switches;
        bool requireMd5;
        bool verify;
        std::string error;  // a prefix
        std::int64_t maxSize = 1 << 20;
    } cases[] = {
        {"a redirect", {.redirect = true}, false, false, "请求错误: HTTP 302"},
        {"a sign-in page without a digest",
         {.captivePage = true},
         true,
         false,
         "文件MD5校验出错: no digest"},
        {"a sign-in page the file check refuses",
         {.captivePage = true},
         false,
         true,
         "文件校验出错: a web page"},
        // Refused before its body, within the default bound as within a small one.
        {"an endless body",
         {.endlessBody = true},
         false,
         false,
         "下载中途出错:the answer gives no length"},
        {"an endless body, no bound given",
         {.endlessBody = true},
         false,
         false,
         "下载中途出错:the answer gives no length",
         0},
        {"a declared length beyond the bound",
         {.declaredLength = 10LL << 30},
         false,
         false,
         "请求错误: longer than 1048576"},
        {"a declared length too short",
         {.declaredLength = 100},
         false,
         false,
         "文件MD5校验出错: " + md5 + " != "},
    };
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(mode)) + ": " + c.what);
            Host host;
            host.server.ServeFiles({{"/f.ab", kBody}});
            host.server.SetSwitches(c.switches);
            auto u = host.Unit("/f.ab");
            u->isS3md5 = c.requireMd5;
            // The known digest is set only where neither other check is under test. Given in the
            // sign-in page cases, it could refuse the page itself and hide whether requireMd5 or
            // verify did.
            if (!c.requireMd5 && !c.verify) u->md5 = md5;
            u->requireMd5 = c.requireMd5;
            if (c.verify) u->verify = refuseHtml;
            u->maxSize = c.maxSize;
            ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(u->savePath)));
            ASSERT_TRUE(Files::WriteAtomic(u->savePath, "old"));
            Outcome out = host.Fetch(u, mode, 1);  // a refused HEAD is tried again 5 s on
            EXPECT_FALSE(out.complete);
            EXPECT_EQ(out.error.substr(0, c.error.size()), c.error) << out.error;
            EXPECT_EQ(Files::ReadText(u->savePath), "old");
            EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
        }
    }
}

// A transfer is timed out when it stops moving, not when it takes long, and
// the next attempt goes on from the bytes already on disk.
TEST(DownloadFileMac, AStalledTransferResumesAndASlowOneIsNotCut) {
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        SCOPED_TRACE(Name(mode));
        Host host;
        host.server.ServeFiles({{"/f.ab", kBody}});
        auto u = host.Unit("/f.ab");
        u->isS3md5 = true;
        u->clearTempFile = false;
        // One real second without progress is enough to fail, which keeps the stalled case short.
        u->timeOut = u->readWriteTimeOut = 1;
        host.server.SetSwitches({.stallNext = 1});
        Outcome stalled = host.Fetch(u, mode);
        EXPECT_EQ(stalled.error.rfind("下载中途出错:", 0), 0u) << stalled.error;
        // The stall comes after half the body, and those 20000 bytes must survive the failure
        // because clearTempFile is off. The next attempt's range starts right there.
        EXPECT_EQ(Files::ReadText(u->savePath + ".temp"), kBody.substr(0, kBody.size() / 2));
        DownloadManager::GetInstance()->RemoveAllList(u->name);  // a new attempt, by hand
        Outcome resumed = host.Fetch(u, mode);
        EXPECT_TRUE(resumed.complete) << resumed.error;
        EXPECT_EQ(host.RangeOfLast(), "bytes=20000-40000");
        EXPECT_EQ(Files::ReadText(u->savePath), kBody);

        // 1.2 s of steady trickle against a one-second time-out.
        Files::Remove(u->savePath);
        host.server.SetSwitches({.trickle = true});
        DownloadManager::GetInstance()->RemoveAllList(u->name);
        Outcome slow = host.Fetch(u, mode);
        EXPECT_TRUE(slow.complete) << slow.error;
        EXPECT_EQ(Files::ReadText(u->savePath), kBody);
    }
}

TEST(DownloadFileMac, StepwiseHeadIsTriedFourTimesFiveSecondsApart) {
    // With 3 failures the fourth HEAD succeeds and the download completes; with 4 the last one
    // fails too and its 503 is reported. Both therefore make four HEAD requests.
    for (int failing : {3, 4}) {
        SCOPED_TRACE(failing);
        Host host;
        host.server.ServeFiles({{"/f.ab", kBody}});
        host.server.SetSwitches({.failNext = failing});
        auto u = host.Unit("/f.ab");
        const double start = engine::Time::GameTime();
        // The clock has to move here, or the waits between attempts would never end. At 0.1 s a
        // step, 15 s take about 150 steps.
        Outcome out = host.Fetch(u, Mode::Stepwise, 0.1);
        const double took = engine::Time::GameTime() - start;
        size_t heads = 0;
        for (size_t i = 0; i < host.server.RequestCount(); ++i)
            heads += host.server.Request(i).method == "HEAD";
        EXPECT_EQ(heads, 4u);
        EXPECT_GE(took, 15.0);  // three waits of 5 s between the four
        EXPECT_EQ(out.error, failing == 4 ? "请求错误: HTTP 503" : "");
        EXPECT_EQ(out.complete, failing == 3);
    }
}

TEST(DownloadFileMac, ASelfSignedHttpsHostIsRefused) {
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        SCOPED_TRACE(Name(mode));
        Host host;
        testsupport::SelfSignedTlsServer tls;
        auto u = host.Unit("/f.ab");
        // Only the address moves to the TLS server; name and save path stay those of the plain
        // host.
        u->downUrl = tls.BaseUrl() + "/f.ab";
        Outcome out = host.Fetch(u, mode, 0.1);
        EXPECT_FALSE(out.complete);
        EXPECT_EQ(out.error.rfind("请求错误: ", 0), 0u) << out.error;
        // No handshake was completed, so the refusal came before any request could be sent over
        // the connection.
        EXPECT_EQ(tls.Handshakes(), 0);
        EXPECT_FALSE(Files::Exists(u->savePath));
    }
}

// An archive is unpacked before it takes its final name: one that does not
// unpack never stands where a finished download would, and the file there
// before stays as it was.
TEST(DownloadFileMac, UnzipReplacesTheFolderOnlyWhenTheWholeArchiveIsSafe) {
    // An empty entries list stands for bytes that are no archive at all: the server then sends
    // "junk".
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        bool ok;
        bool deleteAfter;
    } cases[] = {
        {"a good archive, deleted after", {{"a.txt", "A"}, {"sub/b.txt", "B"}}, true, true},
        {"a good archive, kept", {{"a.txt", "A"}, {"sub/b.txt", "B"}}, true, false},
        {"an entry leaving the folder", {{"a.txt", "A"}, {"../evil.txt", "E"}}, false, false},
        {"not an archive", {}, false, false},
    };
    for (Mode mode : {Mode::Blocking, Mode::Stepwise}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(mode)) + ": " + c.what);
            Host host;
            const std::string archive = c.entries.empty() ? "junk" : ZipOf(c.entries);
            host.server.ServeFiles({{"/p.zip", archive}});
            auto u = host.Unit("/p.zip");
            u->isUnzip = true;
            u->isDeleAfterUnzip = c.deleteAfter;
            u->unzipPath = Files::Combine(host.rt.DataPath(), "pack");
            ASSERT_TRUE(Files::CreateDirectories(u->unzipPath));
            // The old file in the folder and the old archive at the final path are there to show
            // what each outcome replaces.
            ASSERT_TRUE(Files::WriteAtomic(u->unzipPath + "/old.txt", "old"));
            ASSERT_TRUE(Files::WriteAtomic(u->savePath, "the archive before"));
            Outcome out = host.Fetch(u, mode);
            EXPECT_EQ(out.complete, c.ok);
            EXPECT_EQ(out.error.rfind("文件解压出错: ", 0) == 0, !c.ok) << out.error;
            // On success the folder is exchanged as a whole, not merged into, so the old file is
            // gone. On failure it is still there.
            EXPECT_EQ(Files::Exists(u->unzipPath + "/old.txt"), !c.ok);
            EXPECT_EQ(Files::ReadText(u->unzipPath + "/sub/b.txt").has_value(), c.ok);
            // Seen from the pack folder, "../evil.txt" would land directly in the data path, so
            // that is where to look for it.
            EXPECT_FALSE(Files::Exists(host.rt.DataPath() + "/evil.txt"));
            EXPECT_FALSE(Files::Exists(u->unzipPath + ".unzipping"));
            EXPECT_FALSE(Files::Exists(u->savePath + ".temp"));
            // Three endings: a refused archive leaves the earlier one, deleteAfter leaves neither
            // the earlier nor the new one, and otherwise the new archive has taken the place.
            if (!c.ok)
                EXPECT_EQ(Files::ReadText(u->savePath), "the archive before");
            else if (c.deleteAfter)
                EXPECT_FALSE(Files::Exists(u->savePath));
            else
                EXPECT_EQ(Files::ReadText(u->savePath), archive);
        }
    }
}

}  // namespace
