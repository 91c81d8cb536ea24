/*
 * Starts threads through a wrapper and keeps their tags in a map keyed by thread id.
 * CreateTaggedThread holds hTaggerMutex from before the start until the tag is registered; the new
 * thread reports its id through a semaphore, then has to take the same mutex, so its function
 * cannot run before the tag is complete. When the function returns, the wrapper takes the tag out
 * of the map and deletes it. The main thread's tag is made by the constructor and released by
 * UntagMainThread or the destructor.
 */
#include "NThreadTagger.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "NMutexLock.h"
#include "NUtilMapIter.h"

NThreadTagger* NThreadTagger::Instance = nullptr;
SDL_mutex* NThreadTagger::hTaggerMutex = nullptr;

NThreadTagger::NThreadTagger() : mainTag(nullptr)
{
	// Has to come before TagMainThread, which locks it.
	hTaggerMutex = SDL_CreateMutex();
	TagMainThread();
}

NThreadTagger::~NThreadTagger()
{
	{
		// The inner scope gives the mutex back before it is destroyed below.
		NMutexLock lock(hTaggerMutex);
		ReleaseMainTag();
	}
	SDL_DestroyMutex(hTaggerMutex);
	hTaggerMutex = nullptr;
	tags.clear();
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NThreadTagger* NThreadTagger::GetInstance()
{
	if (Instance == nullptr)
	{
		Instance = new NThreadTagger();
	}
	return Instance;
}

void NThreadTagger::FormatTagName(NThreadTag* tag, const char* name)
{
	// The id is printed as a signed number, so one above INT_MAX shows as negative.
	snprintf(tag->name, NThreadTag::NameSize, "%s [%d]", name, (int)tag->threadId);
}

unsigned int NThreadTagger::ResolveThreadId(unsigned int threadId)
{
	return threadId != 0 ? threadId : (unsigned int)SDL_ThreadID();
}

void NThreadTagger::TagMainThread()
{
	NMutexLock lock(hTaggerMutex);
	NThreadTag* tag = new NThreadTag();
	tag->threadId = (unsigned int)SDL_ThreadID();
	FormatTagName(tag, "Main Thread");
	mainTag = tag;
	tags.insert(tag, tag->threadId);
}

void NThreadTagger::ReleaseMainTag()
{
	// Takes no lock itself; both callers hold it. The null check lets the destructor run after
	// UntagMainThread without deleting the tag twice.
	if (mainTag != nullptr)
	{
		tags.remove(mainTag->threadId);
		delete mainTag;
		mainTag = nullptr;
	}
}

void NThreadTagger::UntagMainThread()
{
	NMutexLock lock(hTaggerMutex);
	ReleaseMainTag();
}

SDL_Thread* NThreadTagger::CreateTaggedThread(int (*function)(void*), void* data, const char* name)
{
	// One buffer shared by all calls, so it may be written only under the lock taken on the next
	// line.
	static char PreName[PreNameSize];
	NMutexLock lock(hTaggerMutex);
	NThreadTag* tag = new NThreadTag();
	if (name == nullptr)
	{
		name = "Unnamed Thread";
	}
	snprintf(PreName, sizeof(PreName), "%s [QELT %d]", name, 0);
	tag->idKnown = SDL_CreateSemaphore(0);
	SDL_Thread* thread = SDL_CreateThread(TaggerWrapperThread, PreName, tag);
	if (thread != nullptr)
	{
		// SDL may hand back the thread before the thread knows its id; the thread reports it.
		SDL_SemWait(tag->idKnown);
	}
	SDL_DestroySemaphore(tag->idKnown);
	tag->idKnown = nullptr;
	if (thread == nullptr)
	{
		// Registering it anyway would file the tag under the caller's own id for good.
		delete tag;
		return nullptr;
	}
	// The new thread is still waiting for the mutex here, so it cannot read function or data
	// before they are set.
	tag->thread = thread;
	tag->function = function;
	tag->data = data;
	FormatTagName(tag, name);
	tags.insert(tag, tag->threadId);
	return thread;
}

int NThreadTagger::TaggerWrapperThread(void* data)
{
	NThreadTag* tag = static_cast<NThreadTag*>(data);
	tag->threadId = (unsigned int)SDL_ThreadID();
	// Has to be posted before the lock below is tried: the creator holds that mutex while it waits
	// for this post, and the other order would leave both waiting for good.
	SDL_SemPost(tag->idKnown);
	{
		// Waits until the creator has registered the tag.
		NMutexLock lock(hTaggerMutex);
	}
	int result = tag->function(tag->data);
	{
		NMutexLock lock(hTaggerMutex);
		// Another thread may have been filed under a reused id meanwhile; leave its entry.
		auto* entry = Instance != nullptr ? Instance->tags.find(tag->threadId) : nullptr;
		if (entry != nullptr && entry->entry.value == tag)
		{
			Instance->tags.remove(tag->threadId);
		}
		// Freed while the mutex is held, so that a lookup or listing in another thread cannot be
		// reading the tag's name at that moment.
		delete tag;
	}
	return result;
}

NHashedString NThreadTagger::GetThreadName(unsigned int threadId)
{
	NMutexLock lock(hTaggerMutex);
	// Looked up without operator[], which would file an empty entry for an untagged id.
	auto* entry = tags.find(ResolveThreadId(threadId));
	return entry != nullptr ? NHashedString(entry->entry.value->name, false) : NHashedString();
}

bool NThreadTagger::IsMainThread(unsigned int threadId)
{
	NMutexLock lock(hTaggerMutex);
	return mainTag != nullptr && mainTag->threadId == ResolveThreadId(threadId);
}

int NThreadTagger::GetThreadCount()
{
	NMutexLock lock(hTaggerMutex);
	return (int)tags.count;
}

bool NThreadTagger::ThreadsAreActive()
{
	if (Instance == nullptr)
	{
		return false;
	}
	NMutexLock lock(hTaggerMutex);
	// The main thread's tag counts as one while it is registered, so a count of 2 means one other
	// thread is listed.
	return Instance->tags.count > 1;
}

NString NThreadTagger::GetDebugThreadDetails()
{
	NMutexLock lock(hTaggerMutex);
	unsigned int current = (unsigned int)SDL_ThreadID();
	NString details;
	for (NUtilMapIter<NThreadTag*, unsigned int> it(tags); it.isValid(); it.next())
	{
		NThreadTag* tag = it.value();
		details += tag->name;
		if (tag == mainTag)
		{
			details += " (MAIN)";
		}
		if (tag->threadId == current)
		{
			details += " (CURRENT)";
		}
		details += "\n";
	}
	return details;
}

// Appends a line feed and a name per tag while they fit, cut at the buffer's end.
void NThreadTagger::AppendNames(char* details, int size)
{
	NMutexLock lock(hTaggerMutex);
	for (NUtilMapIter<NThreadTag*, unsigned int> it(tags); it.isValid(); it.next())
	{
		// The text is shorter than size, so at least one byte is left for the terminator. Once the
		// buffer is full, further names add nothing.
		int used = (int)strlen(details);
		snprintf(details + used, size - used, "\n%s", it.value()->name);
	}
}

char* NThreadTagger::AllocThreadDetails()
{
	char* details = new char[AllocThreadDetailsSize];
	if (Instance == nullptr)
	{
		snprintf(details, AllocThreadDetailsSize, "Thread tagger: Shut down.");
		return details;
	}
	snprintf(details, AllocThreadDetailsSize, "Thread tagger:");
	Instance->AppendNames(details, AllocThreadDetailsSize);
	return details;
}
