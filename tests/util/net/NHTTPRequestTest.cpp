/*
 * Runs HTTP requests end to end over local sockets and checks what comes out. A typical test
 * scripts a LoopbackServer's answer, aims an NHTTPMsg at it, attaches a recorder and calls Run,
 * which returns after the request's thread is done, so the events can be compared without racing
 * it. Further tests cover refused targets, time-outs, the launch mutex, progress and the log. A
 * recorder keeps its events for its whole life, so tests with several requests give each its own.
 */
#include "HTTPTest.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "LoopbackServer.h"
#include "NBase64.h"
#include "NThreadTagger.h"

namespace
{
class NHTTPRequestTest : public HTTPTest
{
protected:
	// Runs a GET of "/r" against a server playing the answer; the recorded events, joined.
	std::string Answered(const std::vector<std::string>& answer,
	                     LoopbackServer::Ending ending = LoopbackServer::Ending::Close, float idleTimeout = 0.0f)
	{
		LoopbackServer server(answer, ending);
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/r");
		msg.idleTimeout = idleTimeout;
		recorded.Attach(msg);
		EXPECT_TRUE(recorded.Run(msg));
		return recorded.Summary();
	}
};

const char Hello[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello";

TEST_F(NHTTPRequestTest, SendsTheRequestAndDeliversTheBody)
{
	LoopbackServer server({Hello});
	NHTTPMsg msg;
	Aim(msg, server.Host(), "/greeting?x=1");
	NHTTPMsg::SetText(msg.referer, "halcyra");
	recorded.Attach(msg);
	ASSERT_TRUE(recorded.Run(msg));
	// Five bytes arrived of the five announced. The response is reported first and the closing
	// status, code 2, after it.
	EXPECT_EQ(recorded.Summary(), "response hello|5, status 2 5/5");
	EXPECT_EQ(server.Received(), "GET /greeting?x=1 HTTP/1.1\r\nHost: " + server.Host() +
	                                 "\r\nAccept-Encoding: identity;q=1.0, *;q=0.0\r\nTE: identity, chunked\r\n"
	                                 "Connection: Close\r\nRange: bytes=0-\r\nReferer: halcyra\r\n\r\n");
}

TEST_F(NHTTPRequestTest, PostSendsItsWholeBody)
{
	LoopbackServer server({Hello});
	NHTTPMsg msg;
	Aim(msg, server.Host(), "/form");
	msg.method = HTTP_POST;
	// Bigger than a socket takes in one go.
	const std::string body(3 * 1024 * 1024, 'b');
	msg.SetBody(body.data(), (int)body.size());
	recorded.Attach(msg);
	ASSERT_TRUE(recorded.Run(msg));
	EXPECT_EQ(recorded.Summary(), "response hello|5, status 2 5/5");
	const std::string received = server.Received();
	// Content-Length announces 3145728 bytes, the body alone; the CRLF sent after it is not
	// counted.
	const std::string end = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body + "\r\n";
	ASSERT_GE(received.size(), end.size());
	EXPECT_TRUE(received.compare(received.size() - end.size(), end.size(), end) == 0);
}

TEST_F(NHTTPRequestTest, AnswersThatMakeAResponse)
{
	struct Case
	{
		std::vector<std::string> answer;
		const char* events;
	};
	// The status counts the bytes that came after the header, not those delivered: in the first
	// case six arrive but three are announced, so the body is abc and the status 6/3. A chunked
	// body counts its framing too: 9 bytes for wiki, 10 for pedia and 5 for the last chunk make
	// 24, with -1 as the unknown total. Without a length or chunks there is still a response, but
	// its body is null.
	const Case cases[] = {
	    {{"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\nabcdef"},
	     "response abc|3, status 2 6/3"},
	    {{"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n", "4\r\nwiki\r\n",
	      "5\r\npedia\r\n", "0\r\n\r\n"},
	     "response wikipedia|-1, status 2 24/-1"},
	    {{"HTTP/1.0 201 Created\r\nContent-Type: text/plain\r\n\r\nno length"}, "response (null)|-1, status 2 9/-1"},
	    {{"HTTP/1.1 204 No Content\r\n\r\n"}, "response (null)|-1, status 2 0/-1"},
	    // The header may arrive a few bytes at a time.
	    {{"HTTP/1.1 200 OK\r", "\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r", "\nok"},
	     "response ok|2, status 2 2/2"},
	};
	for (const Case& c : cases)
	{
		RecordedRequest fresh;
		LoopbackServer server(c.answer);
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/r");
		fresh.Attach(msg);
		ASSERT_TRUE(fresh.Run(msg));
		EXPECT_EQ(fresh.Summary(), c.events) << c.answer[0];
	}
}

// Error pages, missing status lines, cut, oversized and garbage answers never reach the
// response callback.
TEST_F(NHTTPRequestTest, AnswersThatMakeNoResponse)
{
	// 4294967301 is 2^32 + 5: cut to 32 bits it would be 5 and match hello. The garbage answer
	// passes its size because its leading NUL would end a C string at once; 16 takes in the
	// literal's own terminator. The padded header spends 71680 bytes on one field, and the body of
	// m's is one byte over MaxMemoryBodyBytes. The empty list sends nothing at all.
	const std::vector<std::vector<std::string>> answers = {
	    {"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nnot found"},
	    {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"},
	    {"HTTP/1.1 301 Moved Permanently\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n"},
	    {"Content-Type: text/plain\r\nContent-Length: 2\r\n\r\nhi"},
	    {std::string("\0\xff\x01 garbage\r\n\r\n", 16)},
	    {"garbage that never ends its header"},
	    {"HTTP/1.1 200 OK\r\nContent-Le"},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello"},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 4294967301\r\n\r\nhello"},
	    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel"},
	    {"HTTP/1.1 200 OK\r\nX-Pad: " + std::string(70 * 1024, 'p') + "\r\n\r\nhello"},
	    {"HTTP/1.1 200 OK\r\n\r\n", std::string(NHTTPMgr::MaxMemoryBodyBytes + 1, 'm')},
	    {},
	};
	for (const std::vector<std::string>& answer : answers)
	{
		RecordedRequest fresh;
		LoopbackServer server(answer);
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/r");
		fresh.Attach(msg);
		ASSERT_TRUE(fresh.Run(msg));
		EXPECT_EQ(fresh.Summary(), "no response") << (answer.empty() ? "(nothing)" : answer[0].substr(0, 60));
	}
}

TEST_F(NHTTPRequestTest, UnreachableAndRefusedRequestsSendNothing)
{
	RecordedRequest closedPort;
	NHTTPMsg msg;
	Aim(msg, ClosedPortHost(), "/r");
	closedPort.Attach(msg);
	ASSERT_TRUE(closedPort.Run(msg));
	EXPECT_EQ(closedPort.Summary(), "no response");

	LoopbackServer server({Hello});
	// The first target would add a header line of its own, the second would split the request line
	// at its space.
	for (const char* target : {"/a\r\nX-Injected: 1", "/a b"})
	{
		RecordedRequest refused;
		NHTTPMsg unsafe;
		Aim(unsafe, server.Host(), target);
		refused.Attach(unsafe);
		ASSERT_TRUE(refused.Run(unsafe));
		EXPECT_EQ(refused.Summary(), "no response") << target;
	}
	RecordedRequest badPort;
	NHTTPMsg unsafe;
	// Four more zeros make the port far too large: 40000 becomes 400000000, above the limit of
	// 65535.
	Aim(unsafe, server.Host() + "0000", "/r");
	badPort.Attach(unsafe);
	ASSERT_TRUE(badPort.Run(unsafe));
	EXPECT_EQ(badPort.Summary(), "no response");
	// No connection at all shows that the bad targets and the bad port were turned down before
	// anything was opened.
	EXPECT_EQ(server.Connections(), 0);
}

TEST_F(NHTTPRequestTest, IdlePeersTimeOut)
{
	EXPECT_EQ(Answered({}, LoopbackServer::Ending::Silent, 0.25f), "timeout, no response");
	RecordedRequest slow;
	// Three of ten bytes arrive and then nothing, so a wait in the middle of a body is covered
	// too.
	LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, LoopbackServer::Ending::Silent);
	NHTTPMsg msg;
	Aim(msg, server.Host(), "/r");
	msg.idleTimeout = 0.25f;
	slow.Attach(msg);
	ASSERT_TRUE(slow.Run(msg));
	EXPECT_EQ(slow.Summary(), "timeout, no response");
}

// A listener that accepts nothing and whose queue is full drops new connection attempts.
TEST_F(NHTTPRequestTest, ConnectingHonoursTheIdleTimeOut)
{
	int listener = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	// The port in address is still 0, so the system picks a free one; getsockname reads it back
	// below, before anyone connects.
	ASSERT_EQ(bind(listener, (sockaddr*)&address, size), 0);
	ASSERT_EQ(listen(listener, 0), 0);
	ASSERT_EQ(getsockname(listener, (sockaddr*)&address, &size), 0);
	int filler = socket(AF_INET, SOCK_STREAM, 0);
	// On Linux a backlog of 0 still holds one finished connection. This one takes that place and
	// stays open until the request is over.
	ASSERT_EQ(connect(filler, (sockaddr*)&address, size), 0);

	NHTTPMsg msg;
	Aim(msg, "127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "/r");
	msg.idleTimeout = 0.25f;
	recorded.Attach(msg);
	ASSERT_TRUE(recorded.Run(msg));
	EXPECT_EQ(recorded.Summary(), "timeout, no response");
	close(filler);
	close(listener);
}

TEST_F(NHTTPRequestTest, LaunchReturnsOnceTheThreadHoldsTheRequest)
{
	auto server = std::make_unique<LoopbackServer>(std::vector<std::string>{}, LoopbackServer::Ending::Silent);
	NHTTPMsg msg;
	Aim(msg, server->Host(), "/r");
	recorded.Attach(msg);
	SDL_mutex* mutex = NHTTPMgr::LaunchHTTPThread(msg);
	ASSERT_NE(mutex, nullptr);
	EXPECT_EQ(msg.requestMutex, mutex);
	// SDL mutexes are recursive, so this tells something only because another thread is the
	// holder. Success is 0 and must be undone, or the request's thread could be kept out.
	int tried = SDL_TryLockMutex(mutex);
	if (tried == 0)
	{
		SDL_UnlockMutex(mutex);
	}
	EXPECT_EQ(tried, SDL_MUTEX_TIMEDOUT);
	EXPECT_TRUE(NHTTPMgr::ThreadsAreActive());
	EXPECT_EQ(NHTTPMgr::GetThreadCount(), 1);
	NString threads = NThreadTagger::GetInstance()->GetDebugThreadDetails();
	EXPECT_NE(strstr(threads.GetText(), "HTTP Thread ["), nullptr) << threads.GetText();

	// The server going away ends the request; the caller waits on the mutex.
	server.reset();
	SDL_LockMutex(mutex);
	SDL_UnlockMutex(mutex);
	// Owning the mutex shows the request is over, but its thread may still be leaving; the mutex
	// is destroyed only once no thread is counted.
	while (NHTTPMgr::ThreadsAreActive())
	{
		SDL_Delay(1);
	}
	SDL_DestroyMutex(mutex);
	EXPECT_EQ(recorded.Summary(), "no response");
}

TEST_F(NHTTPRequestTest, ProgressIsReportedPerStep)
{
	struct Case
	{
		std::string header;
		int code;
		int total;
	};
	const std::string body(3000, 'x');
	const Case cases[] = {{"HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n", 1, 3000},
	                      {"HTTP/1.1 200 OK\r\n\r\n", 0, -1}};
	for (const Case& c : cases)
	{
		RecordedRequest fresh;
		LoopbackServer server({c.header + body});
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/r");
		msg.statusStep = 1000;
		fresh.Attach(msg);
		ASSERT_TRUE(fresh.Run(msg));
		std::vector<std::string> events = fresh.Events();
		const std::string progress = "status " + std::to_string(c.code) + " ";
		// 3000 bytes at a step of 1000 allow at most three reports. Fewer are fine, since one read
		// may cross several steps, but one must come.
		int reports = fresh.Count(progress);
		EXPECT_GE(reports, 1) << fresh.Summary();
		EXPECT_LE(reports, 3) << fresh.Summary();
		for (const std::string& event : events)
		{
			if (event.compare(0, progress.size(), progress) == 0)
			{
				EXPECT_EQ(event.substr(event.find('/') + 1), std::to_string(c.total)) << event;
			}
		}
		ASSERT_FALSE(events.empty());
		EXPECT_EQ(events.back().substr(0, 9), "status 2 ") << fresh.Summary();
	}
}

// SDL blocks SIGPIPE in its threads, so one raised by a send would wait, pending, on the request's
// thread; anywhere it is not blocked it would end the process.
std::atomic<int> PendingSigpipe{-1};

// sigpending sees the calling thread's signals, so this has to run as a callback on the request's
// thread. The value starts at -1, which tells a callback that never ran from one that found
// nothing pending, 0.
void NotePendingSigpipe(uint32_t)
{
	sigset_t pending;
	sigpending(&pending);
	PendingSigpipe = sigismember(&pending, SIGPIPE);
}

// A peer that hangs up while a big body is still going out ends the request, not the process.
TEST_F(NHTTPRequestTest, PeerHangingUpMidSendFailsTheRequest)
{
	LoopbackServer server({}, LoopbackServer::Ending::HangUpWhileSending);
	NHTTPMsg msg;
	Aim(msg, server.Host(), "/upload");
	msg.method = HTTP_POST;
	const std::string body(16 * 1024 * 1024, 'u');
	msg.SetBody(body.data(), (int)body.size());
	recorded.Attach(msg);
	// Has to follow Attach, which would overwrite it. The recorder no longer hears of the missing
	// response, hence the empty summary below.
	msg.noResponseCallback = NotePendingSigpipe;
	ASSERT_TRUE(recorded.Run(msg));
	EXPECT_EQ(recorded.Summary(), "");
	EXPECT_EQ(PendingSigpipe, 0);
}

TEST_F(NHTTPRequestTest, CredentialsAndQueriesStayOutOfTheLog)
{
	const char password[] = "hunter2-Pw";
	unsigned char* encoded = nullptr;
	uint32_t encodedLength = 0;
	const std::string pair = std::string("player-one:") + password;
	Base64Encode((const unsigned char*)pair.data(), (uint32_t)pair.size(), encoded, encodedLength);
	const std::string base64((const char*)encoded, encodedLength);
	delete[] encoded;

	LogCapture log;
	std::string sent;
	for (const char* answer : {Hello, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"})
	{
		RecordedRequest fresh;
		LoopbackServer server({answer});
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/scores?token=QueryToken77");
		NHTTPMsg::SetText(msg.userName, "player-one");
		NHTTPMsg::SetText(msg.password, password);
		fresh.Attach(msg);
		ASSERT_TRUE(fresh.Run(msg));
		sent += server.Received();
	}
	const std::string& text = log.Text();
	// The credentials were really in play.
	EXPECT_NE(sent.find("Authorization: Basic " + base64 + "\r\n"), std::string::npos);
	// These two finds prove that the log was captured and names the path without its query; on an
	// empty log the checks below would pass for nothing.
	EXPECT_NE(text.find("Grabbed mutex (/scores)"), std::string::npos) << text;
	EXPECT_NE(text.find("failed: answered with status 403"), std::string::npos) << text;
	for (const std::string& secret : {std::string(password), base64, std::string("player-one"),
	                                  std::string("QueryToken77"), std::string("Authorization")})
	{
		EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
	}
}
} // namespace
