#include "NAtomicFile.h"
#include "ContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
class AtomicFile : public testing::Test
{
protected:
	ContentFolder folder;
	std::string target = folder.Path("Config.ini");

	void SetUp() override { folder.Write("Config.ini", "old contents"); }
};

TEST_F(AtomicFile, OldContentsStayUntilCommit)
{
	NAtomicFile output;
	FILE* file = output.Open(target.c_str());
	ASSERT_NE(file, nullptr);
	fputs("new contents", file);
	fflush(file);
	EXPECT_EQ(ReadBytes(target), "old contents");
	EXPECT_TRUE(output.Commit());
	EXPECT_EQ(ReadBytes(target), "new contents");
	EXPECT_EQ(FolderNames(folder.Folder()), std::vector<std::string>{"Config.ini"});
	EXPECT_FALSE(output.Commit());
}

TEST_F(AtomicFile, AbandonedOrUncommittedWritesLeaveTheTargetAndNoLeftovers)
{
	{
		NAtomicFile output;
		fputs("half written", output.Open(target.c_str()));
		output.Abandon();
	}
	{
		NAtomicFile output;
		fputs("half written", output.Open(target.c_str()));
	}
	EXPECT_EQ(ReadBytes(target), "old contents");
	EXPECT_EQ(FolderNames(folder.Folder()), std::vector<std::string>{"Config.ini"});
}

TEST_F(AtomicFile, NewFileGetsTheModeOfAnOrdinaryCreation)
{
	const std::string plain = folder.Path("plain");
	fclose(fopen(plain.c_str(), "wb"));
	NAtomicFile output;
	ASSERT_NE(output.Open(folder.Path("fresh").c_str()), nullptr);
	ASSERT_TRUE(output.Commit());
	struct stat plainInfo, freshInfo;
	ASSERT_EQ(stat(plain.c_str(), &plainInfo), 0);
	ASSERT_EQ(stat(folder.Path("fresh").c_str(), &freshInfo), 0);
	EXPECT_EQ(freshInfo.st_mode & 0777, plainInfo.st_mode & 0777);
}

TEST_F(AtomicFile, UnusablePathsGiveNoHandle)
{
	NAtomicFile output;
	EXPECT_EQ(output.Open(nullptr), nullptr);
	EXPECT_EQ(output.Open(""), nullptr);
	EXPECT_EQ(output.Open(folder.Path("missing/x.ini").c_str()), nullptr);
	EXPECT_FALSE(output.Commit());
}

} // namespace
