#pragma once

#include <string>

#include "NCore.h"

// Logging on for as long as it lives, with what the log printed to standard output kept.
class LogCapture
{
public:
	LogCapture();
	~LogCapture();
	LogCapture(const LogCapture&) = delete;
	LogCapture& operator=(const LogCapture&) = delete;

	// What was printed so far; capture ends at the first call.
	const std::string& Text();

private:
	class LoggingCore : public NCore
	{
	public:
		bool DoLogging() override { return true; }
	};
	LoggingCore core;
	NCore* saved;
	bool capturing = true;
	std::string text;
};
