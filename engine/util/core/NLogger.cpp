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
			delete logger;
		}
	}
	return Instance;
}

void NLogger::FormatStamp(char* stamp, float seconds)
{
	snprintf(stamp, StampSize, "%010.4f: ", seconds);
}

void NLogger::WriteLine(FILE* stream, const char* text)
{
	char stamp[StampSize];
	FormatStamp(stamp, gTimer->getAbsoluteTime());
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
	return length > 0 && length < LOCAL_APP_DATA_PATH_SIZE;
}

bool NLogger::SafeWrite(const char* text)
{
	NMutexLock lock(mutex);
	if (stopped)
	{
		return false;
	}
	char path[LOCAL_APP_DATA_PATH_SIZE];
	if (BuildLogPath(path))
	{
		FILE* stream = fopen(path, written ? "ab" : "wb");
		written = true;
		if (stream != nullptr)
		{
			WriteLine(stream, text);
			fclose(stream);
		}
	}
	return true;
}

bool NLogger::OutWrite(const char* text)
{
	NMutexLock lock(mutex);
	if (stopped)
	{
		return false;
	}
	WriteLine(stdout, text);
	fflush(stdout);
	return true;
}

void NLogger::ShutDown()
{
	NMutexLock lock(mutex);
	stopped = true;
	if (file != nullptr)
	{
		fclose(file);
		file = nullptr;
	}
}

void NLogger::Log(const char* text)
{
	if (NCore::GetInstance()->DoLogging())
	{
		GetInstance()->SafeWrite(text);
		GetInstance()->OutWrite(text);
	}
}

void NLogger::LogFileOnly(const char* text)
{
	if (NCore::GetInstance()->DoLogging())
	{
		GetInstance()->SafeWrite(text);
	}
}
