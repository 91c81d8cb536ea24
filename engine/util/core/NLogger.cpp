/*
 * Turns log calls into stamped lines in a file and on standard output. Log and LogFileOnly go
 * through Emit, which asks NCore whether logging is decided and on; while it is undecided, Hold
 * queues the lines, and ReleaseHeldLines empties that queue. The writers, the queue and ShutDown
 * share one mutex, which guards the queue and the stopped flag; once that flag is set, nothing
 * more is written.
 */
#include "NLogger.h"

#include <SDL.h>

#include <cstring>

#include "NCore.h"
#include "NFileHelpers.h"
#include "NMutexLock.h"
#include "NTimer.h"

NLogger* NLogger::Instance = nullptr;

namespace
{
// The per-user "Logs/" folder, created when missing; empty when unknown.
void LogsFolder(char* folder)
{
	NCore* core = NCore::GetInstance();
	GetLocalAppDataPath(folder, core->GetLocalAppDataPathName(), core->GetLogsFolderName(), true);
}
} // namespace

NLogger::NLogger() : written(false), stopped(false), file(nullptr), mutex(nullptr)
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	LogsFolder(folder);
	mutex = SDL_CreateMutex();
}

NLogger::~NLogger()
{
	// ShutDown locks the mutex, so it has to run before the mutex is destroyed.
	ShutDown();
	SDL_DestroyMutex(mutex);
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NLogger* NLogger::GetInstance()
{
	if (Instance == nullptr)
	{
		// Making the logger looks up its folder, and a refused folder is reported through the
		// logger, which that report makes first: the first one made is kept.
		NLogger* logger = new NLogger();
		if (Instance == nullptr)
		{
			Instance = logger;
		}
		else
		{
			// Another logger was registered during this one's construction; deleting this one
			// leaves Instance alone, since it points to the other.
			delete logger;
		}
	}
	return Instance;
}

void NLogger::FormatStamp(char* stamp, float seconds)
{
	// Zero-padded to at least ten characters with four decimals: 12.5 becomes "00012.5000: ".
	snprintf(stamp, StampSize, "%010.4f: ", seconds);
}

void NLogger::WriteLine(FILE* stream, const char* stamp, const char* text)
{
	fputs(stamp, stream);
	if (text != nullptr)
	{
		fwrite(text, 1, strlen(text), stream);
	}
	fputs("\r\n", stream);
}

// False when the per-user folder is unknown or the full path would not fit.
bool NLogger::BuildLogPath(char* path)
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	LogsFolder(folder);
	if (folder[0] == 0)
	{
		return false;
	}
	int length = snprintf(path, LOCAL_APP_DATA_PATH_SIZE, "%sLog.txt", folder);
	// snprintf returns the length the full path needs, so a result equal to the buffer size
	// already means the last character was cut off.
	return length > 0 && length < LOCAL_APP_DATA_PATH_SIZE;
}

void NLogger::WriteToFile(const char* stamp, const char* text)
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	if (BuildLogPath(path))
	{
		// The first attempt truncates the file and later ones append; binary mode keeps
		// WriteLine's "\r\n" as it is.
		FILE* stream = fopen(path, written ? "ab" : "wb");
		written = true;
		if (stream != nullptr)
		{
			WriteLine(stream, stamp, text);
			fclose(stream);
		}
	}
}

bool NLogger::SafeWrite(const char* text)
{
	NMutexLock lock(mutex);
	if (stopped)
	{
		return false;
	}
	char stamp[StampSize];
	FormatStamp(stamp, gTimer->getAbsoluteTime());
	WriteToFile(stamp, text);
	return true;
}

bool NLogger::OutWrite(const char* text)
{
	NMutexLock lock(mutex);
	if (stopped)
	{
		return false;
	}
	char stamp[StampSize];
	FormatStamp(stamp, gTimer->getAbsoluteTime());
	WriteLine(stdout, stamp, text);
	fflush(stdout);
	return true;
}

void NLogger::Hold(const char* text, Kind kind)
{
	NMutexLock lock(mutex);
	if (stopped)
	{
		return;
	}
	// The earliest lines are kept: of 600, the first 512 stay and heldDropped ends at 88.
	if (held.count >= MAX_HELD_LINES)
	{
		++heldDropped;
		return;
	}
	char stamp[StampSize];
	FormatStamp(stamp, gTimer->getAbsoluteTime());
	HeldLine line;
	line.stamp = NString(stamp, -1);
	line.text = NString(text ? text : "", -1);
	line.kind = kind;
	held.push(line);
}

void NLogger::ReleaseHeldLines(bool logging)
{
	NMutexLock lock(mutex);
	FILE* console = logging ? stdout : stderr;
	if (!stopped)
	{
		for (const HeldLine& line : held)
		{
			if (logging)
			{
				WriteToFile(line.stamp.GetText(), line.text.GetText());
			}
			// With logging off only the messages are printed: the traces and notes are the log's.
			if (logging ? line.kind != Kind_FileOnly : line.kind == Kind_Message)
			{
				WriteLine(console, line.stamp.GetText(), line.text.GetText());
			}
		}
		if (heldDropped > 0)
		{
			char stamp[StampSize];
			FormatStamp(stamp, gTimer->getAbsoluteTime());
			char note[128];
			snprintf(note, sizeof(note),
			         "%u more lines logged before it was known whether to log are left out", heldDropped);
			if (logging)
			{
				WriteToFile(stamp, note);
			}
			WriteLine(console, stamp, note);
		}
		fflush(console);
	}
	// Emptied even when stopped, so a second call cannot write the same lines again.
	held.clear();
	heldDropped = 0;
}

void NLogger::ShutDown()
{
	NMutexLock lock(mutex);
	// Set under the mutex, so a line being written is finished first.
	stopped = true;
	if (file != nullptr)
	{
		fclose(file);
		file = nullptr;
	}
}

void NLogger::Log(const char* text)
{
	Emit(text, Kind_Message);
}

void NLogger::LogFileOnly(const char* text)
{
	Emit(text, Kind_FileOnly);
}

void NLogger::Emit(const char* text, Kind kind)
{
	NCore* core = NCore::GetInstance();
	if (!core->LoggingDecided())
	{
		GetInstance()->Hold(text, kind);
		return;
	}
	if (!core->DoLogging())
	{
		return;
	}
	// Each writer locks and stamps on its own, so lines from two threads may come in a different
	// order in the file and on the console.
	GetInstance()->SafeWrite(text);
	if (kind != Kind_FileOnly)
	{
		GetInstance()->OutWrite(text);
	}
}

bool NLogger::Wanted()
{
	NCore* core = NCore::GetInstance();
	return !core->LoggingDecided() || core->DoLogging();
}
