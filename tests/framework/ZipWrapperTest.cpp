/*
 * Packs small files from one temporary folder with ZipWrapper, unpacks them into another and
 * compares names, contents, return values and callback calls. Archives with unusual entry names or
 * declared sizes are built with libzip or CraftedZip instead and handed to UnzipFile, which
 * exercises its refusals. A Recorder passed as the callback shows which entries were reported and
 * how the run ended, while EntryNames looks into an archive through libzip, independently of the
 * code under test.
 */
#include "framework/ZipWrapper.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "game/CraftedZip.h"
#include "support/TestRuntime.h"

using engine::Files::Combine;

namespace {

// One object serves both directions because the two pre hooks go through Pre, whose false return
// makes the wrapper leave the entry out. End results are kept in a vector rather than a flag, so
// comparing with {true} or {false} also proves that OnFinished ran exactly once.
struct Recorder : ZipWrapper::ZipCallback, ZipWrapper::UnzipCallback {
    std::vector<std::string> pre, post;
    std::vector<bool> finished;
    bool OnPreZip(const ZipWrapper::Entry& e) override { return Pre(e); }
    void OnPostZip(const ZipWrapper::Entry& e) override { post.push_back(e.Name); }
    bool OnPreUnzip(const ZipWrapper::Entry& e) override { return Pre(e); }
    void OnPostUnzip(const ZipWrapper::Entry& e) override { post.push_back(e.Name); }
    void OnFinished(bool r) override { finished.push_back(r); }
    bool Pre(const ZipWrapper::Entry& e) {
        pre.push_back(e.Name);
        return e.Name != skip;
    }
    // Compared with the full entry name, so a folder must be given with its trailing slash, as in
    // "F/".
    std::string skip;
};

// Returns the names in archive order. An archive that cannot be opened gives an empty vector, just
// like one without entries. No password is needed, since zip encryption covers the data of the
// entries and not their names.
std::vector<std::string> EntryNames(const std::string& archive) {
    std::vector<std::string> names;
    int err = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!z) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.emplace_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    // The pointers from zip_get_name belong to the archive handle, so the names must be copied
    // into strings before this call frees it.
    zip_discard(z);
    return names;
}

class ZipWrapperTest : public ::testing::Test {
  protected:
    // Creates the folders on the way, so the name may be a path such as "src/one", and returns the
    // full path ready to be handed to Zip.
    std::string Put(const std::string& name, const std::string& text) {
        std::string path = Combine(dir.Path(), name);
        engine::Files::CreateDirectories(engine::Files::DirectoryName(path));
        EXPECT_TRUE(engine::Files::WriteAtomic(path, text));
        return path;
    }
    std::string Read(const std::string& path) {
        return engine::Files::ReadText(path).value_or("<none>");
    }
    testsupport::TempDir dir;
    // Kept apart from the sources, so a file found here can only have come from unpacking.
    testsupport::TempDir out;
};

TEST_F(ZipWrapperTest, FilesRoundTripWithThePasswordUnderTheirBareNames) {
    std::vector<std::string> files = {Put("src/one", "1111"),
                                      Put("src/two", std::string(5000, 'x')), Put("src/three", ""),
                                      Put("src/four", "4")};
    std::string archive = Combine(dir.Path(), "a.zip");
    Recorder zipRec;
    ASSERT_TRUE(ZipWrapper::Zip(files, archive, "secretw", &zipRec));
    EXPECT_EQ(zipRec.finished, std::vector<bool>{true});
    // The folder "src" is dropped from the names, and the entries keep the order of the list given
    // to Zip.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(Read(archive).find("1111"), std::string::npos);  // encrypted, not stored plainly

    Recorder unzipRec;
    ASSERT_TRUE(ZipWrapper::UnzipFile(archive, out.Path(), "secretw", &unzipRec));
    EXPECT_EQ(unzipRec.finished, std::vector<bool>{true});
    EXPECT_EQ(Read(Combine(out.Path(), "one")), "1111");
    EXPECT_EQ(Read(Combine(out.Path(), "two")), std::string(5000, 'x'));
    EXPECT_EQ(Read(Combine(out.Path(), "three")), "");

    // The bytes variant reads the same archive.
    testsupport::TempDir out2;
    auto bytes = engine::Files::ReadBytes(archive);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(
        ZipWrapper::UnzipFile(std::span<const std::uint8_t>(*bytes), out2.Path(), "secretw"));
    EXPECT_EQ(Read(Combine(out2.Path(), "four")), "4");
}

TEST_F(ZipWrapperTest, FoldersNestAndMetaFilesStayOut) {
    Put("F/a.txt", "a");
    Put("F/a.txt.meta", "m");
    Put("F/s/b.txt", "b");
    std::string archive = Combine(dir.Path(), "f.zip");
    ASSERT_TRUE(ZipWrapper::Zip({Combine(dir.Path(), "F")}, archive, ""));
    // Names start at the folder that was passed in, not at its parent's path, and a folder's own
    // entry comes before its contents.
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"F/", "F/a.txt", "F/s/", "F/s/b.txt"}));
    Recorder skip;
    skip.skip = "F/";
    // Refusing the folder's entry drops everything below it too, and Zip still succeeds. The
    // archive path is reused, so the entries of the first run must be gone as well.
    ASSERT_TRUE(ZipWrapper::Zip({Combine(dir.Path(), "F")}, archive, "", &skip));
    EXPECT_TRUE(EntryNames(archive).empty());
    ASSERT_TRUE(ZipWrapper::Zip({}, archive, "pw"));  // an empty list is a valid empty archive
    EXPECT_TRUE(ZipWrapper::UnzipFile(archive, out.Path(), "pw"));
}

TEST_F(ZipWrapperTest, MissingItemFailsAndLeavesNoArchive) {
    std::string archive = Combine(dir.Path(), "m.zip");
    Recorder rec;
    // The first item exists, so the failure comes with valid work already in hand, and still no
    // archive may remain.
    EXPECT_FALSE(
        ZipWrapper::Zip({Put("x", "x"), Combine(dir.Path(), "nothing")}, archive, "pw", &rec));
    EXPECT_EQ(rec.finished, std::vector<bool>{false});
    EXPECT_FALSE(engine::Files::Exists(archive));
}

TEST_F(ZipWrapperTest, WrongPasswordTruncatedOrMissingArchivesReportFalseOnce) {
    std::string archive = Combine(dir.Path(), "a.zip");
    ASSERT_TRUE(ZipWrapper::Zip({Put("data", std::string(3000, 'd'))}, archive, "rightpw"));
    auto full = engine::Files::ReadText(archive).value();
    // A zip file keeps its central directory at the end, so the first half alone has lost the
    // index of its entries.
    std::string truncated = Put("t.zip", full.substr(0, full.size() / 2));
    struct Case {
        std::string archive, password;
    } cases[] = {{archive, "wrongpw"},
                 {archive, ""},
                 {truncated, "rightpw"},
                 {Combine(dir.Path(), "none.zip"), "rightpw"}};
    for (const Case& c : cases) {
        Recorder rec;
        EXPECT_FALSE(ZipWrapper::UnzipFile(c.archive, out.Path(), c.password, &rec)) << c.archive;
        EXPECT_EQ(rec.finished, std::vector<bool>{false});
        EXPECT_TRUE(rec.post.empty());
    }
}

TEST_F(ZipWrapperTest, EntriesThatWouldLeaveTheFolderAreNotExtracted) {
    std::string archive = Combine(dir.Path(), "evil.zip");
    int err = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const char* name : {"../escaped", "/rooted", "ok/../../escaped2", "fine"}) {
        // The last argument 0 tells libzip not to free the buffer. It is read only when zip_close
        // writes the archive, which is fine for a string literal because it lives as long as the
        // program.
        zip_source_t* s = zip_source_buffer(z, "x", 1, 0);
        ASSERT_GE(zip_file_add(z, name, s, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
    testsupport::TempDir parent;
    // The target lies one level below the temporary folder, so "../escaped" and
    // "ok/../../escaped2" would both land in parent, where the test can look for them. Such
    // entries are skipped without failing the run, hence the true result and the extracted "fine".
    std::string target = Combine(parent.Path(), "inner");
    EXPECT_TRUE(ZipWrapper::UnzipFile(archive, target, ""));
    EXPECT_TRUE(engine::Files::Exists(Combine(target, "fine")));
    EXPECT_FALSE(engine::Files::Exists(Combine(parent.Path(), "escaped")));
    EXPECT_FALSE(engine::Files::Exists(Combine(parent.Path(), "escaped2")));
    EXPECT_FALSE(engine::Files::Exists("/rooted"));
}

// The crafted archive itself unpacks when honest, so its refusals below are the bounds' doing.
TEST_F(ZipWrapperTest, AnHonestCraftedEntryUnpacksToItsZeros) {
    using gametest::CraftedZip;
    // The helpers count in MiB while the declared size is in bytes: 2u << 20 is 2,097,152, the
    // true length of the data.
    std::string archive =
        Put("zeros.zip", CraftedZip::OneEntry("z", CraftedZip::DeflatedZeros(2),
                                              CraftedZip::CrcOfZeros(2), 2u << 20, "secretw"));
    ASSERT_TRUE(ZipWrapper::UnzipFile(archive, out.Path(), "secretw"));
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing two strings of 2 MiB.
    EXPECT_TRUE(Read(Combine(out.Path(), "z")) == std::string(2u << 20, '\0'));
}

// The value is a high-water mark that never falls, so a difference of two readings shows growth
// beyond the earlier peak, even if the memory was freed again in between. Linux reports it in
// kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 1 GiB entry, declared honestly or as 1,000 bytes, is refused within its
// bound: the memory of the process does not grow by anything near its size.
TEST_F(ZipWrapperTest, AHugeEntryOrASizeLieIsRefusedWithoutItsMemory) {
    using gametest::CraftedZip;
    // Built once, before the first reading of the peak, so that the cost of making the data is not
    // charged to UnzipFile.
    const std::string zeros = CraftedZip::DeflatedZeros(1024);
    const std::uint32_t crc = CraftedZip::CrcOfZeros(1024);
    struct Case {
        const char* what;
        std::uint32_t declared;
    } cases[] = {{"declared 1 GiB", 1u << 30}, {"declared 1000 bytes", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string archive =
            Put("huge.zip", CraftedZip::OneEntry("big", zeros, crc, c.declared, "secretw"));
        long before = PeakKilobytes();
        Recorder rec;
        EXPECT_FALSE(ZipWrapper::UnzipFile(archive, out.Path(), "secretw", &rec));
        // The limit is 64 MiB, a sixteenth of the unpacked size, so holding the whole entry in
        // memory even briefly would fail here.
        EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
        EXPECT_EQ(rec.finished, std::vector<bool>{false});
        EXPECT_FALSE(engine::Files::Exists(Combine(out.Path(), "big")));
        EXPECT_FALSE(engine::Files::Exists(Combine(out.Path(), "big.part")));
    }
}

TEST_F(ZipWrapperTest, TheArchiveBoundAndThePasswordHoldForEveryEntry) {
    std::vector<std::string> files = {Put("a", std::string(4000, 'a')),
                                      Put("b", std::string(4000, 'b')),
                                      Put("c", std::string(4000, 'c'))};
    std::string archive = Combine(dir.Path(), "three.zip");
    ASSERT_TRUE(ZipWrapper::Zip(files, archive, "secretw"));
    Recorder rec;
    // The two numbers bound one entry and the whole archive. Each file of 4000 fits under 5000,
    // and the first two add up to 8000, but the third would make 12000 and pass 10000. Entries
    // finished before that are still reported.
    EXPECT_FALSE(ZipWrapper::UnzipFile(archive, out.Path(), "secretw", &rec, {5000, 10000}));
    EXPECT_EQ(rec.post, (std::vector<std::string>{"a", "b"}));  // the third would pass the bound
    // Here the bound for a single entry is the one that refuses: 4000 is already more than 3000.
    EXPECT_FALSE(ZipWrapper::UnzipFile(archive, out.Path(), "secretw", nullptr, {3000, 10000}));

    std::string open = Combine(dir.Path(), "open.zip");
    ASSERT_TRUE(ZipWrapper::Zip(files, open, ""));
    EXPECT_FALSE(ZipWrapper::UnzipFile(open, out.Path(), "secretw"));  // not protected: refused
    EXPECT_TRUE(ZipWrapper::UnzipFile(open, out.Path(), ""));          // no password asked
}

}  // namespace
