#pragma once

#include <cstdio>

struct SDL_mutex;

// The run's diagnostic log: "Log.txt" in the per-user "Logs/" folder, truncated by
// the first line of a run, each line stamped with the engine clock. The file is
// opened and closed for every line, so the log is complete even if the process dies.
class NLogger
{
public:
	NLogger();
	NLogger(const NLogger&) = delete;
	NLogger& operator=(const NLogger&) = delete;
	~NLogger();

	static NLogger* GetInstance();

	// Appends one stamped line to the log file. The text is written as it is,
	// never read as a format.
	bool SafeWrite(const char* text);
	// Prints the same stamped line to standard output.
	bool OutWrite(const char* text);
	// Stops writing: every later line is dropped (both writers answer false).
	void ShutDown();

	// The logging idiom in one call: both copies of the line, only while the
	// application object has logging on.
	static void Log(const char* text);
	// The file's copy alone, without refreshing the clock, only while logging is on.
	static void LogFileOnly(const char* text);

	// Writes the stamp "%010.4f: " for a time in seconds; the buffer holds StampSize bytes.
	static const int StampSize = 64;
	static void FormatStamp(char* stamp, float seconds);

	static NLogger* Instance;

private:
	static bool BuildLogPath(char* path);
	void WriteLine(FILE* stream, const char* text);

	bool written;
	bool stopped;
	FILE* file;
	SDL_mutex* mutex;
};
