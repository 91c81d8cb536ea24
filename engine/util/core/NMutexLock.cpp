/*
 * Locks in the constructor and unlocks in the destructor, whichever way the scope is left.
 */
#include "NMutexLock.h"

#include <SDL.h>

NMutexLock::NMutexLock(SDL_mutex* mutex) : mutex(mutex)
{
	SDL_LockMutex(mutex);
}

NMutexLock::~NMutexLock()
{
	SDL_UnlockMutex(mutex);
}
