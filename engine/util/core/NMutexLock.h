#pragma once

struct SDL_mutex;

// Holds an SDL mutex for one scope. SDL's mutexes are recursive, so a holder may call code that
// takes the same lock again.
class NMutexLock
{
public:
	explicit NMutexLock(SDL_mutex* mutex);
	~NMutexLock();
	NMutexLock(const NMutexLock&) = delete;
	NMutexLock& operator=(const NMutexLock&) = delete;

private:
	SDL_mutex* mutex;
};
