#pragma once

#include <cstdint>

class NHTTPMsg;
struct SDL_mutex;

// Runs HTTP/1.1 requests over plain TCP, each on a thread of its own ("HTTP Thread"), keeping the
// response in memory or streaming it into a file through "<path>.part". Only static state: the
// manager mutex and the count of running request threads.
class NHTTPMgr
{
public:
	enum class ContentLength
	{
		None,
		Valid,
		// Not digits only, or too big for 32 bits with the range start.
		Invalid
	};

	// Starts a request on a private deep copy of msg. Returns the request mutex (also stored in
	// msg) once the thread holds it, so locking it waits for the end; null when nothing started.
	// The caller destroys the mutex after the end.
	static SDL_mutex* LaunchHTTPThread(NHTTPMsg& msg);
	static bool ThreadsAreActive();
	static int GetThreadCount();

	// The request bytes in a new[] buffer with a NUL after them. False, with text null, for a
	// request that must not be sent: an unknown method, no host or target, a control byte in
	// host, target, referer or content type, a blank in the target, ":" in the user name, a
	// negative range start or body length.
	static bool AllocSendStringFromMessage(const NHTTPMsg& msg, char*& text, int& length);
	// The request thread; data is the record copy, freed here. Returns 0.
	static int RequestHTTPResponse(void* data);

	// INI parser callback: stores one header line in the map given as user data.
	static void ParseHTTPHeader(const char* section, const char* name, const char* value, void* userData);
	// Length of the header up to and including its empty line, searching "\r\n\r\n" from byte
	// from on; -1 while it has not ended.
	static int FindHeaderEnd(const char* data, int length, int from);
	// Reads the status line and the header lines of msg.response (its first
	// responseHeaderLength bytes) into statusCode and responseHeaders.
	static void ReadResponseHeader(NHTTPMsg& msg);
	// The code of a status line "HTTP/x.y NNN ...", or 0 when text does not start with one.
	static int ParseStatusLine(const char* text, int length);
	static ContentLength GetContentLength(const NHTTPMsg& msg, int64_t& length);
	static bool IsChunked(const NHTTPMsg& msg);
	// Replaces the received response by its body (null when it has none). False, and no
	// response, when the body is shorter than its "Content-Length" or its chunked coding is
	// broken or cut short.
	static bool StripResult(NHTTPMsg& msg);

	static const int ReceiveBlockSize = 1024;
	static const int MaxHeaderBytes = 64 * 1024;
	static const int MaxMemoryBodyBytes = 16 * 1024 * 1024;

private:
	static SDL_mutex* GetManagerMutex();
	static void ChangeThreadCount(int change);
	// Why msg must not be sent, or null.
	static const char* RefusalReason(const NHTTPMsg& msg);
	static bool IsTextContent(const NHTTPMsg& msg);
	static void TakeBody(NHTTPMsg& msg, const char* body, int size);
	static bool TakeChunkedBody(NHTTPMsg& msg, const char* body, int available);

	static int ThreadCount;
};
