#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NThreadTag.h"
#include "NUtilMap.h"

struct SDL_mutex;

// Registry of the running threads. Every thread other than the main one is
// started here: it gets a name, is listed while its function runs, and leaves the
// list when the function returns, so shut-down can wait for all of them.
class NThreadTagger
{
public:
	NThreadTagger();
	NThreadTagger(const NThreadTagger&) = delete;
	NThreadTagger& operator=(const NThreadTagger&) = delete;
	~NThreadTagger();

	static NThreadTagger* GetInstance();

	void TagMainThread();
	void UntagMainThread();

	// Starts a named thread running function(data); null when SDL cannot start it.
	SDL_Thread* CreateTaggedThread(int (*function)(void*), void* data, const char* name);
	static int TaggerWrapperThread(void* tag);

	// Thread id 0 means the calling thread. An untagged thread has the null name.
	NHashedString GetThreadName(unsigned int threadId);
	bool IsMainThread(unsigned int threadId);
	int GetThreadCount();
	static bool ThreadsAreActive();

	// One line per thread in id order, marked " (MAIN)" and " (CURRENT)".
	NString GetDebugThreadDetails();
	// A new[] text of AllocThreadDetailsSize bytes, for a shut-down warning.
	static char* AllocThreadDetails();

	static const int PreNameSize = 256;
	static const int AllocThreadDetailsSize = 512;

	static NThreadTagger* Instance;
	static SDL_mutex* hTaggerMutex;

private:
	static unsigned int ResolveThreadId(unsigned int threadId);
	static void FormatTagName(NThreadTag* tag, const char* name);
	void AppendNames(char* details, int size);
	void ReleaseMainTag();

	NUtilMap<NThreadTag*, unsigned int> tags;
	NThreadTag* mainTag;
};
