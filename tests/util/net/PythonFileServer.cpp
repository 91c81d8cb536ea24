/*
 * Starts a python3 file server as a child process and learns its port from the first line it
 * prints into a pipe. If a step fails, the port stays 0. The destructor ends the child and reaps
 * it.
 */
#include "PythonFileServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

PythonFileServer::PythonFileServer(const std::string& folder)
{
	int output[2];
	if (pipe2(output, O_CLOEXEC) != 0)
	{
		return;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
	posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
	// -u keeps Python from holding back its first line in a buffer, as it would on a pipe.
	const char* arguments[] = {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
	                           folder.c_str(), nullptr};
	if (posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
	{
		pid = -1;
	}
	posix_spawn_file_actions_destroy(&actions);
	// Without this the read end would never see end of file if the child died early.
	close(output[1]);
	if (pid > 0)
	{
		ReadPort(output[0]);
	}
	close(output[0]);
}

PythonFileServer::~PythonFileServer()
{
	if (pid > 0)
	{
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
	}
}

std::string PythonFileServer::Host() const
{
	return "127.0.0.1:" + std::to_string(port);
}

void PythonFileServer::ReadPort(int output)
{
	std::string line;
	char c = 0;
	pollfd entry = {output, POLLIN, 0};
	// Python may take a while to start on a busy machine.
	while (line.find('\n') == std::string::npos && poll(&entry, 1, 30000) > 0 && read(output, &c, 1) == 1)
	{
		line += c;
	}
	const char* found = strstr(line.c_str(), " port ");
	if (found)
	{
		sscanf(found, " port %d", &port);
	}
}
