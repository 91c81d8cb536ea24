/*
 * Starts a program with posix_spawn, sends its output and errors to two files in a temporary
 * folder, and collects its exit status. The pid is positive only while a child is still to be
 * waited for, so Wait and Stop can be called repeatedly, and the destructor relies on that. A
 * failed start leaves its reason in failure, which Err then returns in place of the file.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "TestFiles.h"

extern char** environ;

namespace
{
std::string NameOf(const std::string& entry)
{
	return entry.substr(0, entry.find('='));
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& given, bool drawsGL)
{
	std::vector<std::string> entries;
	for (char** entry = environ; *entry; ++entry)
	{
		std::string text = *entry;
		bool replaced = false;
		// Whole names are compared, so a given "A=1" replaces an inherited "A=2" but leaves
		// "AB=2".
		for (const std::string& own : given)
			replaced = replaced || NameOf(own) == NameOf(text);
		if (replaced)
			continue;
		// Only an inherited ASAN_OPTIONS is extended; one given by the caller is passed on as it
		// stands.
		if (!drawsGL && text.rfind("ASAN_OPTIONS=", 0) == 0)
			text += ":detect_leaks=1";
		entries.push_back(text);
	}
	entries.insert(entries.end(), given.begin(), given.end());
	return entries;
}

// The pointers borrow the strings' storage, so the texts must outlive them unchanged. The closing
// null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
	std::vector<char*> pointers;
	for (std::string& text : texts)
		pointers.push_back(text.data());
	pointers.push_back(nullptr);
	return pointers;
}
} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, bool drawsGL)
{
	std::vector<std::string> argv{program};
	argv.insert(argv.end(), args.begin(), args.end());
	std::vector<std::string> env = ChildEnvironment(environment, drawsGL);
	std::vector<char*> argvPointers = Pointers(argv);
	std::vector<char*> envPointers = Pointers(env);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, folder.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(&actions, 2, folder.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
	posix_spawn_file_actions_destroy(&actions);
	// posix_spawn returns the error number itself, which is why strerror takes spawned and not
	// errno.
	if (spawned != 0)
	{
		pid = -1;
		failure = "cannot start " + program + ": " + strerror(spawned);
	}
}

ChildProcess::~ChildProcess()
{
	// The folder member is removed after this body, when the child has ended and no longer writes
	// there.
	Stop();
}

int ChildProcess::Wait()
{
	int wait = 0;
	if (pid > 0 && waitpid(pid, &wait, 0) == pid)
	{
		status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
		pid = -1;
	}
	return status;
}

void ChildProcess::Stop()
{
	if (pid > 0)
		kill(pid, SIGTERM);
	Wait();
}

std::string ChildProcess::Out() const
{
	return ReadBytes(folder.File("out"));
}

std::string ChildProcess::Err() const
{
	return failure.empty() ? ReadBytes(folder.File("err")) : failure;
}
