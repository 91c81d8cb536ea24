#pragma once

#include <string>

class NBaseGame;

// An application object started as the program starts it (preinit, init, postinit) and shut
// down when this goes. Its per-user files go to a folder of the benchmark's own, where it finds
// a "Config.ini" for a small window without vertical sync after the given top-level preference
// lines; message boxes only log and audio is the dummy driver's unless the environment says
// otherwise. One per program, kept for all its runs: the preferences keep pointers into the
// object that registered them.
class BenchApplication
{
public:
	// Takes the application over.
	BenchApplication(NBaseGame* application, const char* folderName, const std::string& preferences = "");
	~BenchApplication();
	BenchApplication(const BenchApplication&) = delete;
	BenchApplication& operator=(const BenchApplication&) = delete;

	// False when no OpenGL window came up.
	bool Drawing() const;

	NBaseGame* game = nullptr;

private:
	std::string path;
};
