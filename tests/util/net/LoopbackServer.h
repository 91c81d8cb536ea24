#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A scripted HTTP peer on 127.0.0.1 and a port the system picks, serving on a thread of its own.
// Each connection it accepts gets the same script: it records what the client sends, plays the
// answer pieces in order and then ends as asked.
class LoopbackServer
{
public:
	enum class Ending
	{
		// Closes its side after the answer and reads on until the client closes.
		Close,
		// Sends nothing more and keeps the connection open until the client gives up.
		Silent,
		// Reads the start of the request, then hangs up with the rest of it unread.
		HangUpWhileSending
	};

	explicit LoopbackServer(std::vector<std::string> answer, Ending ending = Ending::Close);
	~LoopbackServer();
	LoopbackServer(const LoopbackServer&) = delete;
	LoopbackServer& operator=(const LoopbackServer&) = delete;

	// "127.0.0.1:<port>".
	std::string Host() const;
	// Everything the clients sent, connection after connection, once every connection is over.
	std::string Received();
	int Connections();

private:
	void Serve();
	void Answer(int client);
	// Reads until the request's header has ended; false when the client went away first.
	bool ReadHeader(int client);
	// Reads until the client closes or the server stops.
	void Drain(int client);
	bool WaitReadable(int socket);
	void Record(const char* bytes, size_t length);

	std::vector<std::string> answer;
	Ending ending;
	int listener = -1;
	int port = 0;
	// Written to stop the serving thread.
	int stopPipe[2] = {-1, -1};
	std::mutex mutex;
	std::string received;
	int connections = 0;
	int finished = 0;
	std::condition_variable finishing;
	std::thread thread;
};
