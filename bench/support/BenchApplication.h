#pragma once

#include <string>

#include "BenchUserFolder.h"

class NBaseGame;

// An application object started as the program starts it (preinit, init, postinit) in a per-user
// folder of the benchmark's own, with the given "Config.ini" text, its streamed sounds taken in by
// one music-thread pass, and shut down when this goes.
// One per program, kept for all its runs: the preferences keep pointers into the object that
// registered them.
class BenchApplication
{
public:
	// Takes the application over.
	BenchApplication(NBaseGame* application, const char* folderName, const std::string& config);
	~BenchApplication();
	BenchApplication(const BenchApplication&) = delete;
	BenchApplication& operator=(const BenchApplication&) = delete;

	// False when no OpenGL window came up.
	bool Drawing() const;

	NBaseGame* game = nullptr;

private:
	BenchUserFolder folder;
};
