/*
 * Checks that saved files are queued by name and read back as written, encrypted or not. The
 * fixture stops the background writer so that a test decides when each write happens; the last
 * test leaves it running to check what stopping it does.
 */
#include "framework/store/UserFileDataHelper.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "framework/store/StoreSettings.h"
#include "support/TestRuntime.h"

using GameFrameWork::StoreSettings;
using GameFrameWork::UserFileDataHelper;

namespace {

class SaveFileWriter : public ::testing::Test {
  protected:
    SaveFileWriter() {
        StoreSettings::Override(StoreSettings::Values{"abcdefg", "abcdefg"});
        helper = UserFileDataHelper::GetInstance();
        // Otherwise the thread could empty the queue before a test looks at `PendingCount`.
        helper->StopWriter();  // the test writes by hand
    }
    ~SaveFileWriter() override { StoreSettings::Override(std::nullopt); }
    testsupport::TestRuntime rt;
    UserFileDataHelper* helper = nullptr;
};

// The second save replaces the first in the queue: one entry, one write, then nothing left to
// write.
TEST_F(SaveFileWriter, OnlyTheLatestContentOfANameIsWrittenOnce) {
    helper->SaveFile("first", "save.txt", false);
    helper->SaveFile("second", "save.txt", false);
    EXPECT_EQ(helper->PendingCount(), 1u);
    EXPECT_TRUE(helper->WriteOnePending());
    EXPECT_FALSE(helper->WriteOnePending());
    EXPECT_EQ(helper->GetFileData("save.txt", false), "second");
}

TEST_F(SaveFileWriter, EncryptedFilesReadBackOnlyWithDecryption) {
    testsupport::TempDir other;
    helper->SaveFile(std::vector<std::uint8_t>{1, 2, 3, 250}, "blob.dat", true, other.Path());
    ASSERT_TRUE(helper->WriteOnePending());
    auto plain = helper->GetFileDataByByte("blob.dat", true, other.Path());
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (std::vector<std::uint8_t>{1, 2, 3, 250}));
    // Holds whether the undecrypted read gives other bytes or no value.
    EXPECT_NE(helper->GetFileDataByByte("blob.dat", false, other.Path()), plain);
    EXPECT_FALSE(helper->GetFileData("missing.txt", false).has_value());
}

// Some files may be written before the stop; it must finish the rest before it returns, as the
// reads follow at once. Five different names keep the saves from replacing each other.
TEST(SaveFileWriterThread, StoppingWritesEverythingStillPending) {
    testsupport::TestRuntime rt;
    StoreSettings::Override(StoreSettings::Values{"abcdefg", "abcdefg"});
    UserFileDataHelper* helper = UserFileDataHelper::GetInstance();
    for (int i = 0; i < 5; ++i)
        helper->SaveFile("v" + std::to_string(i), "f" + std::to_string(i), false);
    helper->StopWriter();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(helper->GetFileData("f" + std::to_string(i), false), "v" + std::to_string(i));
    StoreSettings::Override(std::nullopt);
}

}  // namespace
