#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HeldClock.h"
#include "NCore.h"
#include "NLogger.h"
#include "TestFiles.h"

// An application object with logging switched by the test and its own per-user
// folder name, a fresh logger, and the engine clock held at a chosen time.
class LoggingCore : public testing::Test
{
protected:
	class Core : public NCore
	{
	public:
		const char* GetLocalAppDataPathName() override { return "Core Log Tests"; }
		bool DoLogging() override { return logging; }
		bool LoggingDecided() override { return decided; }
		bool logging = true;
		bool decided = true;
	};

	void SetUp() override
	{
		savedCore = NCore::Instance;
		savedLogger = NLogger::Instance;
		NCore::Instance = core = new Core();
		NLogger::Instance = nullptr;
		remove(LogPath().c_str());
		SetClock(0.0);
	}

	void TearDown() override
	{
		delete NLogger::Instance;
		delete core;
		NLogger::Instance = savedLogger;
		NCore::Instance = savedCore;
	}

	// Holds the engine clock's absolute time at the given number of seconds.
	void SetClock(double seconds) { clock.Set(seconds); }

	static std::string LogPath()
	{
		return std::string(getenv("XDG_DATA_HOME")) + "/Brightcairn/Core Log Tests/Logs/Log.txt";
	}

	static std::string ReadLog() { return ReadBytes(LogPath()); }

	Core* core = nullptr;

private:
	NCore* savedCore = nullptr;
	NLogger* savedLogger = nullptr;
	HeldClock clock;
};
