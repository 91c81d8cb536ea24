#pragma once

#include "NString.h"

// One TCP connection of an HTTP request (IPv4). Every wait is a poll bounded by the request's idle
// time-out, so a silent peer can never hold a request longer than that.
class NHTTPConnection
{
public:
	enum class Result
	{
		// The operation went through (for Receive: bytes arrived).
		Ready,
		Closed,
		TimedOut,
		Failed
	};

	NHTTPConnection();
	~NHTTPConnection();
	NHTTPConnection(const NHTTPConnection&) = delete;
	NHTTPConnection& operator=(const NHTTPConnection&) = delete;

	// Connects to "name" on port 80 or to "name:port"; idleSeconds of 0 or less waits as long as
	// the system does.
	Result Connect(const char* host, float idleSeconds);
	// Sends every byte, however many calls it takes.
	Result SendAll(const char* bytes, int length, float idleSeconds);
	// Waits up to idleSeconds for data; received is set for Result::Ready.
	Result Receive(char* buffer, int size, float idleSeconds, int& received);
	void Close();

	// Splits "name[:port]"; false for an empty name or a port that is not 1 to 65535.
	static bool SplitHost(const char* host, NString& name, int& port);

private:
	static const int DefaultPort = 80;

	Result FinishConnect(int connected, int error, float idleSeconds);
	Result WaitFor(short events, float idleSeconds);
	static bool IsTransient(int error);

	int handle;
};
