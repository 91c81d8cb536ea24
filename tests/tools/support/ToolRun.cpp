#include "ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "TempFolder.h"
#include "TestFiles.h"

extern char** environ;

namespace
{
std::vector<std::string> ChildEnvironment(bool drawsGL)
{
	std::vector<std::string> entries;
	for (char** entry = environ; *entry; ++entry)
	{
		std::string text = *entry;
		if (!drawsGL && text.rfind("ASAN_OPTIONS=", 0) == 0)
			text += ":detect_leaks=1";
		entries.push_back(text);
	}
	return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
	std::vector<char*> pointers;
	for (std::string& text : texts)
		pointers.push_back(text.data());
	pointers.push_back(nullptr);
	return pointers;
}
} // namespace

ToolRun::ToolRun(const std::string& program, const std::vector<std::string>& args, bool drawsGL)
{
	TempFolder folder("tool-run");
	const std::string outPath = folder.File("out");
	const std::string errPath = folder.File("err");
	std::vector<std::string> argv{program};
	argv.insert(argv.end(), args.begin(), args.end());
	std::vector<std::string> env = ChildEnvironment(drawsGL);
	std::vector<char*> argvPointers = Pointers(argv);
	std::vector<char*> envPointers = Pointers(env);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	pid_t pid = 0;
	const int spawned =
	    posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0)
	{
		err = "cannot start " + program + ": " + strerror(spawned);
		return;
	}
	int wait = 0;
	if (waitpid(pid, &wait, 0) == pid && WIFEXITED(wait))
		status = WEXITSTATUS(wait);
	out = ReadBytes(outPath);
	err = ReadBytes(errPath);
}
