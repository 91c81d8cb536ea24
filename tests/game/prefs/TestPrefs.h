#pragma once

#include "NConfigFile.h"

#include <string>
#include <vector>

// The preferences of a small application: variables of every type in the unnamed
// section, "Video" and "Audio", bound to its fields, which start at values no default
// has. Its callbacks note each run with the values they find, so tests see that a
// field was written before its callback ran, and in which order the callbacks ran.
// The newest living object receives the callbacks.
class TestPrefs
{
public:
	bool showInitialSetup = false;
	NHashedString language{"unset"};
	float fov = -1.0f;
	float deadlockCheckTime = -1.0f;
	int widthWindowed = -1;
	bool fullscreen = false;
	int fxaa = -1;
	float brightness = -1.0f;
	NVec4 backgroundColor{-1.0f, -1.0f, -1.0f, -1.0f};
	float masterVolume = -1.0f;

	NConfigFile prefs;
	std::vector<std::string> calls;

	// The file that the defaults make.
	static const char* const DefaultFile;

	TestPrefs();
	~TestPrefs();
	TestPrefs(const TestPrefs&) = delete;
	TestPrefs& operator=(const TestPrefs&) = delete;

	// The lines GetDeltaList gives.
	std::vector<std::string> Deltas() const;

private:
	TestPrefs* previous;
	static TestPrefs* current;

	void Note(const char* format, ...) __attribute__((format(printf, 2, 3)));
	static void ConfigCallback_FOV();
	static void ConfigCallback_Video();
	static void ConfigCallback_Audio();
};
