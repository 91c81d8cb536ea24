/*
 * Plays the scripted peer over plain sockets. The constructor listens before it starts the serving
 * thread, so a client can connect as soon as the object exists. That thread takes one connection
 * at a time, and its waits in WaitReadable also watch the stop pipe, so the destructor can wake it
 * with one byte. The mutex guards the recorded bytes and the two counters, which the test reads
 * from its own thread.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

LoopbackServer::LoopbackServer(std::vector<std::string> answer, Ending ending) : answer(std::move(answer)), ending(ending)
{
	listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	if (bind(listener, (sockaddr*)&address, size) == 0 && listen(listener, 8) == 0 &&
	    getsockname(listener, (sockaddr*)&address, &size) == 0)
	{
		// The bind asked for port 0, so the number picked by the system has to be read back.
		port = ntohs(address.sin_port);
	}
	if (pipe2(stopPipe, O_CLOEXEC) == 0)
	{
		thread = std::thread(&LoopbackServer::Serve, this);
	}
}

LoopbackServer::~LoopbackServer()
{
	if (thread.joinable())
	{
		(void)!write(stopPipe[1], "x", 1);
		// The thread still polls these descriptors, so it must end before they are closed.
		thread.join();
	}
	for (int fd : {listener, stopPipe[0], stopPipe[1]})
	{
		if (fd >= 0)
		{
			close(fd);
		}
	}
}

std::string LoopbackServer::Host() const
{
	return "127.0.0.1:" + std::to_string(port);
}

std::string LoopbackServer::Received()
{
	std::unique_lock<std::mutex> lock(mutex);
	// With no connection accepted yet both counters are 0 and this returns at once.
	finishing.wait(lock, [this] { return finished == connections; });
	return received;
}

int LoopbackServer::Connections()
{
	std::lock_guard<std::mutex> lock(mutex);
	return connections;
}

void LoopbackServer::Record(const char* bytes, size_t length)
{
	std::lock_guard<std::mutex> lock(mutex);
	received.append(bytes, length);
}

bool LoopbackServer::WaitReadable(int socket)
{
	pollfd entries[2] = {{socket, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
	while (poll(entries, 2, -1) < 0)
	{
	}
	// The stop byte is not read out of the pipe, so later waits report the stop too.
	return entries[1].revents == 0;
}

void LoopbackServer::Serve()
{
	while (WaitReadable(listener))
	{
		int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
		if (client < 0)
		{
			continue;
		}
		{
			std::lock_guard<std::mutex> lock(mutex);
			++connections;
		}
		Answer(client);
		close(client);
		std::lock_guard<std::mutex> lock(mutex);
		++finished;
		finishing.notify_all();
	}
}

void LoopbackServer::Answer(int client)
{
	if (ending == Ending::HangUpWhileSending)
	{
		char start[64];
		(void)!recv(client, start, sizeof(start), 0);
		// The client sees the end of the stream first, then a reset for the bytes it goes on sending.
		shutdown(client, SHUT_WR);
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		return;
	}
	if (!ReadHeader(client))
	{
		return;
	}
	for (const std::string& piece : answer)
	{
		// MSG_NOSIGNAL turns a write to a client that has left into an error instead of a SIGPIPE
		// that would end the test program.
		send(client, piece.data(), piece.size(), MSG_NOSIGNAL);
	}
	if (ending == Ending::Close)
	{
		shutdown(client, SHUT_WR);
	}
	Drain(client);
}

bool LoopbackServer::ReadHeader(int client)
{
	std::string request;
	char block[4096];
	while (request.find("\r\n\r\n") == std::string::npos)
	{
		ssize_t count = WaitReadable(client) ? recv(client, block, sizeof(block), 0) : 0;
		if (count <= 0)
		{
			return false;
		}
		request.append(block, count);
		Record(block, count);
	}
	return true;
}

void LoopbackServer::Drain(int client)
{
	char block[4096];
	ssize_t count;
	while (WaitReadable(client) && (count = recv(client, block, sizeof(block), 0)) > 0)
	{
		Record(block, count);
	}
}
