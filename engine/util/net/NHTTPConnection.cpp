/*
 * Opens a non-blocking IPv4 socket and moves bytes over it, polling before each send and receive.
 * Connect must return Ready before SendAll or Receive is used, as they share its handle. After a
 * failed or timed-out Connect the handle may still be open until Close or the destructor releases
 * it.
 */
#include "NHTTPConnection.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NTimer.h"

NHTTPConnection::NHTTPConnection() : handle(-1) {}

NHTTPConnection::~NHTTPConnection()
{
	Close();
}

void NHTTPConnection::Close()
{
	if (handle >= 0)
	{
		close(handle);
		handle = -1;
	}
}

bool NHTTPConnection::SplitHost(const char* host, NString& name, int& port)
{
	const char* colon = host ? strchr(host, ':') : nullptr;
	int nameLength = colon ? (int)(colon - host) : host ? (int)strlen(host) : 0;
	port = DefaultPort;
	if (colon)
	{
		port = 0;
		const char* digit = colon + 1;
		// Stopping above 65535 keeps a long run of digits from overflowing: "655360" stops at
		// 65536 and is refused. "name:" leaves the port at 0 and "name:80a" stops before the end,
		// so both are refused too.
		for (; *digit >= '0' && *digit <= '9' && port <= 65535; ++digit)
		{
			port = port * 10 + (*digit - '0');
		}
		if (*digit != 0 || port < 1 || port > 65535)
		{
			return false;
		}
	}
	name = NString(host ? host : "", nameLength);
	return nameLength > 0;
}

NHTTPConnection::Result NHTTPConnection::Connect(const char* host, float idleSeconds)
{
	NString name;
	int port = 0;
	if (!SplitHost(host, name, port))
	{
		return Result::Failed;
	}
	char service[8];
	snprintf(service, sizeof(service), "%d", port);
	addrinfo hints = {};
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	hints.ai_protocol = IPPROTO_TCP;
	addrinfo* found = nullptr;
	if (getaddrinfo(name.GetText(), service, &hints, &found) != 0 || !found)
	{
		return Result::Failed;
	}
	// Non-blocking throughout: every wait is a poll the idle time-out bounds.
	handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
	int connected = handle < 0 ? -1 : connect(handle, found->ai_addr, found->ai_addrlen);
	// Saved at once, because freeaddrinfo may change errno before FinishConnect looks at it.
	int error = errno;
	freeaddrinfo(found);
	return FinishConnect(connected, error, idleSeconds);
}

NHTTPConnection::Result NHTTPConnection::FinishConnect(int connected, int error, float idleSeconds)
{
	// EINPROGRESS is the normal answer of a non-blocking connect and means that the outcome is
	// still to come.
	if (handle < 0 || (connected != 0 && error != EINPROGRESS))
	{
		return Result::Failed;
	}
	Result ready = connected == 0 ? Result::Ready : WaitFor(POLLOUT, idleSeconds);
	int outcome = 0;
	socklen_t size = sizeof(outcome);
	// Becoming writable says that the attempt is over, not that it worked; SO_ERROR holds the
	// actual outcome.
	if (ready == Result::Ready && (getsockopt(handle, SOL_SOCKET, SO_ERROR, &outcome, &size) != 0 || outcome != 0))
	{
		return Result::Failed;
	}
	return ready;
}

NHTTPConnection::Result NHTTPConnection::SendAll(const char* bytes, int length, float idleSeconds)
{
	int sent = 0;
	while (sent < length)
	{
		Result ready = WaitFor(POLLOUT, idleSeconds);
		if (ready != Result::Ready)
		{
			return ready;
		}
		// A peer that has gone must fail the request, not raise SIGPIPE in the whole process.
		ssize_t count = send(handle, bytes + sent, length - sent, MSG_NOSIGNAL);
		// The system may take fewer bytes than offered; the next round sends the rest. Each round
		// gets the full idle time again, so a slow but moving transfer may last longer than
		// idleSeconds in total.
		if (count > 0)
		{
			sent += (int)count;
		}
		else if (count < 0 && !IsTransient(errno))
		{
			return Result::Failed;
		}
	}
	return Result::Ready;
}

NHTTPConnection::Result NHTTPConnection::Receive(char* buffer, int size, float idleSeconds, int& received)
{
	received = 0;
	for (;;)
	{
		Result ready = WaitFor(POLLIN, idleSeconds);
		if (ready != Result::Ready)
		{
			return ready;
		}
		ssize_t count = recv(handle, buffer, size, 0);
		if (count > 0)
		{
			received = (int)count;
			return Result::Ready;
		}
		// For a buffer of nonzero size, 0 bytes means that the peer has ended its side of the
		// stream.
		if (count == 0)
		{
			return Result::Closed;
		}
		if (!IsTransient(errno))
		{
			return Result::Failed;
		}
	}
}

NHTTPConnection::Result NHTTPConnection::WaitFor(short events, float idleSeconds)
{
	NTimer clock;
	clock.init();
	for (;;)
	{
		// A negative wait makes poll block without a limit, which is what idleSeconds of 0 or less
		// asks for.
		int waitMilliseconds = -1;
		if (idleSeconds > 0.0f)
		{
			clock.update();
			double left = idleSeconds - clock.getAbsoluteTime();
			if (left <= 0.0)
			{
				return Result::TimedOut;
			}
			// Rounded up so that a remainder of 0.4 ms waits 1 ms; cut down to 0 it would make the
			// loop spin until the time is used up.
			waitMilliseconds = (int)std::ceil(left * 1000.0);
		}
		pollfd entry = {handle, events, 0};
		int ready = poll(&entry, 1, waitMilliseconds);
		// Errors and hang-ups also count as ready; the caller's next socket call tells them apart.
		if (ready > 0)
		{
			return Result::Ready;
		}
		// After a signal the loop polls again with just the time that is left, so signals cannot
		// stretch the wait.
		if (ready < 0 && errno != EINTR)
		{
			return Result::Failed;
		}
	}
}

bool NHTTPConnection::IsTransient(int error)
{
	return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}
