#pragma once

#include "NUtilVector.h"

struct SDL_mutex;

// Registry of the scratch text made by Text. Once per frame the main thread's
// update releases what the main thread made since its previous update. Text made
// on any other thread stays with that thread: its own update releases it, and
// whatever is left is released when the thread ends, so the main thread never
// frees text another thread may still be reading.
class NStringMgr
{
public:
	NStringMgr();
	~NStringMgr();

	static NStringMgr* GetInstance();
	void update();
	void add(char* text);

	NUtilVector<char*> texts;
	SDL_mutex* mutex;

	static NStringMgr* Instance;
	static int InitCount;
};

// printf-style formatting into scratch text, valid until the next update on the
// thread that made it; callers never release it.
char* Text(char const* format, ...) __attribute__((format(printf, 1, 2)));
