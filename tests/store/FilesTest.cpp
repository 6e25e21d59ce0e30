/*
 * Checks that Files replaces a file whole or not at all. WriteFileAtomic fills a temporary file
 * beside the target and then renames it over the target, so a failure at either stage must leave
 * the old content in place and no temporary behind. The tests compare folder.Names(), which lists
 * dot files too, to catch strays as well as wrong content.
 */
#include "platform/store/Files.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

// Turns the failure before the rename on for one scope.
class FailBeforeRename {
public:
    // The switch is static and shared by all writes. Clearing it in the destructor keeps it from
    // leaking into later tests, even when an ASSERT returns early. Scopes do not nest: the end of
    // an inner one switches the failure off for the outer one too.
    FailBeforeRename() { Files::SetFailBeforeRenameForTesting(true); }
    ~FailBeforeRename() { Files::SetFailBeforeRenameForTesting(false); }
};

// The explicit length carries the string past its embedded zero byte, where construction from a
// plain literal would stop after "old".
static const std::string kOldBytes = std::string("old\0content\xff\n", 14);

TEST(Files, WriteThenReadGivesTheSameBytes) {
    TempFolder folder;
    // A line ending, a zero byte and a byte above 0x7F would each show up text-mode translation or
    // C-string handling.
    const std::string bytes = std::string("line one\r\n\0\x01\x80 last", 19);
    FileResult written = Files::WriteFileAtomic(folder / "save.json", bytes);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(written.error.empty());
    EXPECT_EQ(Files::ReadFile(folder / "save.json"), bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
}

TEST(Files, WriteReplacesTheWholeOldContent) {
    TempFolder folder;
    // The first content is much longer than the second, so writing in place without truncating
    // would leave a tail of 'a'.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", std::string(1000, 'a')).ok);
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", "short").ok);
    EXPECT_EQ(Files::ReadFile(folder / "save.json"), "short");
}

TEST(Files, WriteInterruptedBeforeRenameLeavesOldContentIntact) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", kOldBytes).ok);
    FileResult result;
    {
        // The scope covers the second write only; the first one has to succeed to give the old
        // content.
        FailBeforeRename fault;
        result = Files::WriteFileAtomic(folder / "save.json", std::string(50000, 'n'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("before renaming"), std::string::npos) << result.error;
    EXPECT_EQ(Files::ReadFile(folder / "save.json"), kOldBytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
}

TEST(Files, InterruptedFirstWriteCreatesNoFile) {
    TempFolder folder;
    FailBeforeRename fault;
    EXPECT_FALSE(Files::WriteFileAtomic(folder / "save.json", "new").ok);
    EXPECT_FALSE(Files::FileExists(folder / "save.json"));
    EXPECT_TRUE(folder.Names().empty());
}

TEST(Files, WriteIntoAMissingFolderFailsWithAReason) {
    TempFolder folder;
    FileResult result = Files::WriteFileAtomic(folder / "absent/save.json", "x");
    EXPECT_FALSE(result.ok);
    // The temporary file goes in the target's own folder, so a missing folder already fails at its
    // creation, before any rename.
    EXPECT_EQ(result.error, "cannot create a temporary file beside " + (folder / "absent/save.json").string() +
                                ": No such file or directory");
    EXPECT_TRUE(folder.Names().empty());
}

TEST(Files, WriteOverAFolderFailsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "save.json");
    // The child makes it visible if the write were to clear the folder out of its way.
    std::filesystem::create_directory(folder / "save.json/keep");
    FileResult result = Files::WriteFileAtomic(folder / "save.json", "x");
    EXPECT_FALSE(result.ok);
    // This failure comes at the rename, when the temporary file already exists, so the write has
    // to remove it itself.
    EXPECT_TRUE(result.error.starts_with("cannot rename ")) << result.error;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "save.json/keep"));
}

TEST(Files, ReadOfAMissingFileOrAFolderGivesNothing) {
    TempFolder folder;
    EXPECT_EQ(Files::ReadFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(Files::ReadFile(folder.path()), std::nullopt);
    EXPECT_FALSE(Files::FileExists(folder / "missing"));
    EXPECT_FALSE(Files::FileExists(folder.path()));
}

TEST(Files, EmptyFileReadsAsEmptyText) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "empty", "").ok);
    // An empty file gives an empty string, which differs from the nullopt given for a missing one.
    EXPECT_EQ(Files::ReadFile(folder / "empty"), "");
}

TEST(Files, DeleteRemovesAFileAndAcceptsAnAbsentOne) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", "x").ok);
    EXPECT_TRUE(Files::DeleteFile(folder / "save.json").ok);
    EXPECT_FALSE(Files::FileExists(folder / "save.json"));
    EXPECT_TRUE(Files::DeleteFile(folder / "save.json").ok);
}

TEST(Files, DeleteNeverRemovesAFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "save.json");
    // The folder is empty on purpose: std::filesystem::remove would delete an empty folder, so
    // DeleteFile has to tell the two kinds apart.
    FileResult result = Files::DeleteFile(folder / "save.json");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.starts_with("cannot delete " + (folder / "save.json").string())) << result.error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "save.json"));
}

TEST(Files, LeftoverTemporariesOfOneFileAreRemovedAndNothingElse) {
    TempFolder folder;
    TempFolder outside;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", "kept").ok);
    // Only the first two names match a leftover of save.json: a leading dot, the file's name,
    // ".tmp-" and six characters. "short" has five, the fourth belongs to another file, and the
    // last lacks the dot.
    for (const char* name : {".save.json.tmp-a1B2c3", ".save.json.tmp-zzzzzz", ".save.json.tmp-short",
                             ".other.json.tmp-a1B2c3", "save.json.tmp-a1B2c3"}) {
        ASSERT_TRUE(Files::WriteFileAtomic(folder / name, "half").ok);
    }
    ASSERT_TRUE(Files::WriteFileAtomic(outside / "target", "not ours").ok);
    // The link and the folder below both have fitting six-character endings, so it is their kind,
    // not their name, that must spare them.
    std::filesystem::create_symlink(outside / "target", folder / ".save.json.tmp-link00");
    std::filesystem::create_directory(folder / ".save.json.tmp-dir000");

    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder / "save.json"), 2);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".other.json.tmp-a1B2c3", ".save.json.tmp-dir000",
                                                         ".save.json.tmp-link00", ".save.json.tmp-short", "save.json",
                                                         "save.json.tmp-a1B2c3"}));
    EXPECT_EQ(Files::ReadFile(folder / "save.json"), "kept");
    EXPECT_EQ(Files::ReadFile(outside / "target"), "not ours");
}
