/*
 * Checks that a file written through NAtomicFile replaces its target only at Commit, and that a
 * writer which is abandoned or dies leaves the target as it was. The fixture puts a known
 * Config.ini in a folder of its own, tests write through the handle from Open, and the folder's
 * listing then shows whether a temporary file stayed behind. The later tests plant files named as
 * an interrupted writer would leave them and check which ones are recognised and which are
 * deleted.
 */
#include "NAtomicFile.h"
#include "ContentFolder.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
	// Without the flush the bytes could still sit in the stdio buffer, and the next check would
	// pass even if they were bound for the target itself.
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
		// Neither Commit nor Abandon is called here: the end of the block destroys the writer,
		// which has to discard its file just as Abandon does.
		NAtomicFile output;
		fputs("half written", output.Open(target.c_str()));
	}
	EXPECT_EQ(ReadBytes(target), "old contents");
	EXPECT_EQ(FolderNames(folder.Folder()), std::vector<std::string>{"Config.ini"});
}

TEST_F(AtomicFile, NewFileGetsTheModeOfAnOrdinaryCreation)
{
	// The expected mode comes from an ordinary fopen, so the comparison holds under whatever umask
	// the tests run with.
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

TEST(AtomicFileLeftovers, OnlyNamesOfTheWritersFormAreLeftovers)
{
	// A pid of 0 marks a name that must be refused. The accepted form is a base name, a process
	// id, a number and .new. The id 2147483647 still passes, while 4294967297, which is 2^32 + 1,
	// would turn into 1 if cut to 32 bits and so has to be refused.
	const struct
	{
		const char* name;
		long pid;
	} cases[] = {
	    {"Config.ini.4242.7.new", 4242},    {"autosave.nsd.1.0.new", 1},
	    {"a.b.c.99.12345.new", 99},         {"Config.ini.new", 0},
	    {"Config.ini.4242.new", 0},         {".4242.7.new", 0},
	    {"Config.ini.4242.7.new.txt", 0},   {"Config.ini.42x2.7.new", 0},
	    {"Config.ini.4242..new", 0},        {"Config.ini..7.new", 0},
	    {"Config.ini.0.7.new", 0},          {"Config.ini.12345678901.7.new", 0},
	    {"Config.ini.4294967297.7.new", 0}, {"Config.ini.2147483647.7.new", 2147483647},
	    {"Config.ini.4242.7.NEW", 0},       {"Config.ini.-4242.7.new", 0},
	};
	for (const auto& c : cases)
	{
		long pid = 0;
		EXPECT_EQ(NAtomicFile::IsLeftoverName(c.name, pid), c.pid != 0) << c.name;
		if (c.pid != 0)
		{
			EXPECT_EQ(pid, c.pid) << c.name;
		}
	}
}

// The new files of a writer whose process is gone go; those of a living process, other names and
// folders stay.
TEST(AtomicFileLeftovers, OnlyTheFilesOfWritersThatAreGoneAreDeleted)
{
	const pid_t child = fork();
	// _exit leaves without flushing the stdio buffers copied from the parent, so pending test
	// output is not printed twice.
	if (child == 0)
		_exit(0);
	ASSERT_GT(child, 0);
	// An ended child keeps its process id until it is reaped, so this wait must come before the id
	// can stand for a writer that is gone.
	ASSERT_EQ(waitpid(child, nullptr, 0), child);
	const std::string gone = std::to_string(child);
	const std::string living = std::to_string(getppid());
	ContentFolder folder;
	const std::vector<std::string> kept = {"Config.ini", "Config.ini." + living + ".3.new", "notes.new",
	                                       "Config.ini." + gone + ".x.new"};
	for (const std::string& name : kept)
		folder.Write(name, "kept");
	for (const std::string& name : {"Config.ini." + gone + ".0.new", "autosave.nsd." + gone + ".12.new"})
		folder.Write(name, "cut short");
	ASSERT_EQ(mkdir(folder.Path("Saves." + gone + ".1.new").c_str(), 0777), 0);
	LogCapture log;
	EXPECT_EQ(NAtomicFile::RemoveLeftovers((folder.Folder() + "/").c_str()), 2);
	std::vector<std::string> left = kept;
	left.push_back("Saves." + gone + ".1.new");
	std::sort(left.begin(), left.end());
	std::vector<std::string> found = FolderNames(folder.Folder());
	std::sort(found.begin(), found.end());
	EXPECT_EQ(found, left);
	EXPECT_NE(log.Text().find("2 new files of saves cut short were deleted from " + folder.Folder() + "/"),
	          std::string::npos)
	    << log.Text();
	rmdir(folder.Path("Saves." + gone + ".1.new").c_str());
	for (const std::string& name : kept)
		unlink(folder.Path(name).c_str());

	LogCapture quiet;
	EXPECT_EQ(NAtomicFile::RemoveLeftovers((folder.Folder() + "/").c_str()), 0);
	EXPECT_EQ(NAtomicFile::RemoveLeftovers("/nonexistent-folder/"), 0);
	EXPECT_EQ(quiet.Text(), "") << "nothing found, nothing logged";
}

} // namespace
