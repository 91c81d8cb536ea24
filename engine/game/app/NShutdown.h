#pragma once

// The last steps of the process, done by the constructor: every engine singleton that exists is
// deleted, in an order where none is needed by one deleted before it, and SDL is shut down.
class NShutdown
{
public:
	NShutdown();
	~NShutdown();
	NShutdown(const NShutdown&) = delete;
	NShutdown& operator=(const NShutdown&) = delete;

	static NShutdown* Instance;
};
