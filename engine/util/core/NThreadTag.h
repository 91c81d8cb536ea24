#pragma once

struct SDL_Thread;
struct SDL_semaphore;

// One thread registered with the thread tagger.
struct NThreadTag
{
	static const int NameSize = 64;

	unsigned int threadId = 0;
	// Null for the main thread's tag.
	SDL_Thread* thread = nullptr;
	int (*function)(void*) = nullptr;
	void* data = nullptr;
	// "<name> [<thread id>]", cut to fit.
	char name[NameSize] = {};
	// Posted by the new thread once it has stored its own id; used only while starting.
	SDL_semaphore* idKnown = nullptr;
};
