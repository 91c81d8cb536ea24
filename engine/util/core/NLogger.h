#pragma once

#include <cstdio>

#include "NString.h"
#include "NUtilVector.h"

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

	// What a line is for: a message (both copies), a trace of the start-up's steps (both
	// copies) or a note for the file alone.
	enum Kind
	{
		Kind_Message,
		Kind_Trace,
		Kind_FileOnly,
	};

	// The logging idiom in one call: both copies of the line, only while the
	// application object has logging on.
	static void Log(const char* text);
	// The file's copy alone, without refreshing the clock, only while logging is on.
	static void LogFileOnly(const char* text);
	// A line of the kind, only while logging is on. Until the application object has decided
	// whether it logs (NCore::LoggingDecided), lines are held with their stamps instead.
	static void Emit(const char* text, Kind kind);
	// Whether a line logged now is kept: logging is on, or not yet decided.
	static bool Wanted();
	// The decision is made: the held lines are written as they would have been, or, with logging
	// off, the messages among them are printed to standard error, so that no refusal made before
	// the preferences were read goes unseen.
	void ReleaseHeldLines(bool logging);

	// Lines held before the decision beyond this many are only counted.
	static const unsigned int MAX_HELD_LINES = 512;

	// Writes the stamp "%010.4f: " for a time in seconds; the buffer holds StampSize bytes.
	static const int StampSize = 64;
	static void FormatStamp(char* stamp, float seconds);

	static NLogger* Instance;

private:
	struct HeldLine
	{
		NString stamp;
		NString text;
		Kind kind = Kind_Message;
	};

	static bool BuildLogPath(char* path);
	static void WriteLine(FILE* stream, const char* stamp, const char* text);
	void Hold(const char* text, Kind kind);
	// Both writers with a stamp made before; the mutex is held.
	void WriteToFile(const char* stamp, const char* text);

	bool written;
	bool stopped;
	FILE* file;
	SDL_mutex* mutex;
	NUtilVector<HeldLine> held;
	unsigned int heldDropped = 0;
};
