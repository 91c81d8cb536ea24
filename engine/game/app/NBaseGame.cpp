/*
 * Manages the application object's lifetime, its run from start-up to shut-down, and the stack of
 * context names printed in an exception report. RunApplication installs the game as Instance
 * before running it, so lookups work from the first phase on. Newest, set by the constructor, lets
 * those lookups usually skip a dynamic cast.
 */
#include "NBaseGame.h"

#include <algorithm>
#include <cstdio>

NBaseGame* NBaseGame::Newest = nullptr;

NBaseGame::NBaseGame()
{
	Newest = this;
}

NBaseGame::~NBaseGame()
{
	if (Newest == this)
	{
		Newest = nullptr;
	}
	delete[] frameTimes;
	delete[] stepNums;
}

NBaseGame* NBaseGame::GetInstance()
{
	if (!Instance && !WantsToQuit)
	{
		Instance = new NBaseGame();
	}
	return GetRunningInstance();
}

// Asked many times a game step: the game in place answers without a dynamic cast.
NFont* NBaseGame::RunningMenuFont()
{
	NBaseGame* game = GetRunningInstance();
	return game ? game->GetDefaultMenuFont() : nullptr;
}

NBaseGame* NBaseGame::GetRunningInstance()
{
	// Instance is held as a plain core; being equal to Newest proves it is a game. The cast below
	// serves an older game still in place and gives null for another core.
	if (Instance != nullptr && Instance == Newest)
	{
		return Newest;
	}
	return dynamic_cast<NBaseGame*>(Instance);
}

int NBaseGame::RunApplication(NBaseGame* (*create)())
{
	NBaseGame* game = GetRunningInstance();
	if (!game)
	{
		// A plain core made by a lookup before the program began belongs to nobody.
		delete Instance;
		game = create();
		Instance = game;
	}
	char empty[] = "";
	game->run(nullptr, nullptr, empty, 1);
	delete game;
	Instance = nullptr;
	return 0;
}

void NBaseGame::run(void* firstArg, void* secondArg, char* commandText, int showModeValue)
{
	platformArg1 = firstArg;
	platformArg2 = secondArg;
	commandLineText = commandText;
	showMode = showModeValue;
	preinit();
	init();
	postinit();
	while (isRunning())
	{
		RunFrame();
	}
	deinit();
}

bool NBaseGame::DoLogging()
{
	return DoLoggingPref;
}

void NBaseGame::SetDoLogging(bool doLogging)
{
	DoLoggingPref = doLogging;
}

bool NBaseGame::LoggingDecided()
{
	return loggingDecided;
}

void NBaseGame::PushExceptionString(const NHashedString& name)
{
	exceptionContext.minCapacity = 16;
	exceptionContext.noShrink = true;
	exceptionContext.push(name);
}

void NBaseGame::PopExceptionString()
{
	// A pop without a matching push is ignored.
	if (exceptionContext.count > 0)
	{
		exceptionContext.erase(exceptionContext.count - 1, 1);
	}
}

bool NBaseGame::PopulateUnhandledExceptionString(char* buffer, unsigned int size)
{
	if (!buffer || size == 0)
	{
		return true;
	}
	// Each piece is cut to the room left, so the text ends inside the buffer.
	size_t used = 0;
	auto append = [&](const char* piece)
	{
		const int written = snprintf(buffer + used, size - used, "%s", piece);
		// snprintf returns the length it wanted, not what fitted, hence the limit. With size 16
		// the heading and a blank use 15, and a following name adds 0.
		used += std::min((size_t)written, size - used - 1);
	};
	buffer[0] = 0;
	append("Checked stack:");
	// Outermost context first: pushing A then B gives "Checked stack: A / B".
	for (unsigned int i = 0; i < exceptionContext.count; ++i)
	{
		append(i > 0 ? " / " : " ");
		append(exceptionContext[i].getString());
	}
	return true;
}
