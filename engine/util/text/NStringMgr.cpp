#include "NStringMgr.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

namespace
{
// Static initialisation runs on the thread that starts the program.
SDL_threadID const mainThread = SDL_ThreadID();

bool OnMainThread()
{
	return SDL_ThreadID() == mainThread;
}

// Entries leave one at a time, so the storage shrinks back with them after a busy
// frame instead of keeping half of its peak.
void ReleaseAll(NUtilVector<char*>& texts)
{
	for (char* text : texts)
	{
		delete[] text;
	}
	while (texts.count > 0)
	{
		texts.erase(texts.count - 1, 1);
	}
}

// Scratch text of a thread other than the main thread.
struct ThreadTexts
{
	NUtilVector<char*> texts;
	~ThreadTexts() { ReleaseAll(texts); }
};

thread_local ThreadTexts threadTexts;

char* Format(char const* format, va_list args)
{
	if (!format)
	{
		return new char[1]();
	}
	va_list measureArgs;
	va_copy(measureArgs, args);
	int length = std::vsnprintf(nullptr, 0, format, measureArgs);
	va_end(measureArgs);
	length = length > 0 ? length : 0;
	char* const text = new char[length + 1]();
	std::vsnprintf(text, length + 1, format, args);
	return text;
}
} // namespace

NStringMgr* NStringMgr::Instance = nullptr;
int NStringMgr::InitCount = 0;

NStringMgr::NStringMgr() : mutex(SDL_CreateMutex())
{
	++InitCount;
}

NStringMgr::~NStringMgr()
{
	ReleaseAll(texts);
	SDL_DestroyMutex(mutex);
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NStringMgr* NStringMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NStringMgr();
	}
	return Instance;
}

void NStringMgr::update()
{
	if (!OnMainThread())
	{
		ReleaseAll(threadTexts.texts);
		return;
	}
	SDL_LockMutex(mutex);
	ReleaseAll(texts);
	SDL_UnlockMutex(mutex);
}

void NStringMgr::add(char* text)
{
	if (!OnMainThread())
	{
		threadTexts.texts.push(text);
		return;
	}
	SDL_LockMutex(mutex);
	texts.push(text);
	SDL_UnlockMutex(mutex);
}

char* Text(char const* format, ...)
{
	va_list args;
	va_start(args, format);
	char* const text = Format(format, args);
	va_end(args);
	NStringMgr::GetInstance()->add(text);
	return text;
}
