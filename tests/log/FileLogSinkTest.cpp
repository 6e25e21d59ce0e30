// The log file: every level with its name, kept small by moving a full file aside, and a file
// that cannot be written turning the sink off without a fuss.
#include "platform/log/FileLogSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Returns the whole file, or an empty string if it cannot be opened, so a missing log fails the
// text checks.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FileLogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side out of each other's folders;
        // leftovers under the same name are removed first.
        folder = fs::temp_directory_path() / ("logsink-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(FileLogSinkTest, EveryLevelGoesInWithItsName) {
    {
        // The inner scope ends the sink before the file is read. It is taken out of Debug first,
        // which was given only its address.
        FileLogSink sink(folder / "nightsiege.log");
        Debug::AddSink(&sink);
        Debug::Log("Gece başlıyor");
        Debug::LogWarning("careful");
        Debug::LogError("broken");
        Debug::RemoveSink(&sink);
    }
    const std::string text = Read(folder / "nightsiege.log");
    // The search starts at the Z, so whatever stands before it on the line is not compared.
    EXPECT_NE(text.find("Z info: Gece başlıyor\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z warning: careful\n"), std::string::npos);
    EXPECT_NE(text.find("Z error: broken\n"), std::string::npos);
}

TEST_F(FileLogSinkTest, AFullFileIsMovedAsideSoAtMostTwoSmallFilesRemain) {
    const fs::path path = folder / "nightsiege.log";
    FileLogSink sink(path, 1000);
    // The messages alone come to 3890 bytes, so the 1000-byte limit is passed several times and
    // earlier moved files must be replaced.
    for (int i = 0; i < 500; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
    EXPECT_LE(fs::file_size(path), 1000u);
    EXPECT_LE(fs::file_size(folder / "nightsiege.log.1"), 1100u);
    EXPECT_NE(Read(path).find("line 499"), std::string::npos);  // the newest line is kept
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

TEST_F(FileLogSinkTest, AnOversizedFileFromAnEarlierRunIsMovedAsideAtOpen) {
    const fs::path path = folder / "nightsiege.log";
    // The temporary stream closes at the end of this statement, so all 5000 bytes are in the file
    // before the sink opens it.
    std::ofstream(path) << std::string(5000, 'x');
    FileLogSink sink(path, 1000);
    sink.Write(LogLevel::Info, "fresh");
    EXPECT_LT(fs::file_size(path), 100u);
    EXPECT_EQ(fs::file_size(folder / "nightsiege.log.1"), 5000u);
}

TEST_F(FileLogSinkTest, AFileThatCannotBeOpenedTurnsTheSinkOff) {
    // The parent folder does not exist, and the sink must not create it.
    FileLogSink sink(folder / "missing" / "nightsiege.log");
    EXPECT_FALSE(sink.open());
    sink.Write(LogLevel::Error, "nowhere to go");  // no crash, nothing written
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
