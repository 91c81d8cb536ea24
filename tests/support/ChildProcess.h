#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "TempFolder.h"

// A program started as a child process, its output kept in files until it ends. Several may run
// at once: each is given its own environment entries, so none changes the test's own.
class ChildProcess
{
public:
	// "NAME=value" entries in the environment replace or add to the test's. A program that draws
	// with GL runs with the test program's sanitizer options; any other has its leaks checked.
	ChildProcess(const std::string& program, const std::vector<std::string>& args,
	             const std::vector<std::string>& environment = {}, bool drawsGL = false);
	// A child still running is stopped.
	~ChildProcess();
	ChildProcess(const ChildProcess&) = delete;
	ChildProcess& operator=(const ChildProcess&) = delete;

	// Waits for the end: the exit status, -1 when the program did not end by exiting.
	int Wait();
	// Asks the child to end (SIGTERM) and waits for it.
	void Stop();
	// What it printed so far.
	std::string Out() const;
	std::string Err() const;

	// Empty unless the program could not be started.
	std::string failure;

private:
	TempFolder folder{"child-process"};
	pid_t pid = -1;
	int status = -1;
};
