/*
 * Checks the parts of the HTTP manager that need no network: building the request bytes, finding
 * and reading the response header, and cutting the body out of a received response. The request
 * tests fill a message and compare the exact bytes, or expect a refusal. The response tests load
 * raw wire text into a message through Receive and then call StripResult on it. Content length,
 * status line and header end also have tables of their own for their limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "NHTTPMgr.h"
#include "NHTTPMsg.h"

using namespace std::string_literals;

namespace
{
// What the GET requests below have in common, up to the point where optional lines such as the
// authorization come in.
const char GetStart[] = "GET /a/b HTTP/1.1\r\nHost: example.com\r\nAccept-Encoding: identity;q=1.0, *;q=0.0\r\n"
                        "TE: identity, chunked\r\n";

// The request bytes, checked against the length and the NUL the builder reports.
std::string RequestBytes(const NHTTPMsg& msg)
{
	// Both start with values the builder must replace, so a result it forgot to set would show.
	char* text = nullptr;
	int length = -1;
	EXPECT_TRUE(NHTTPMgr::AllocSendStringFromMessage(msg, text, length));
	if (!text)
	{
		return "";
	}
	EXPECT_EQ(text[length], 0);
	// Built from the length and not up to the first NUL, because a body may contain NUL bytes.
	std::string bytes(text, length);
	// The builder allocates with new[] and the caller owns the text.
	delete[] text;
	return bytes;
}

void Fill(NHTTPMsg& msg, const char* host, const char* target)
{
	NHTTPMsg::SetText(msg.host, host);
	NHTTPMsg::SetText(msg.target, target);
}

TEST(NHTTPMgrRequestBytes, GetFollowsTheTemplate)
{
	NHTTPMsg msg;
	Fill(msg, "example.com", "/a/b");
	// The range line is sent even when nothing is resumed.
	EXPECT_EQ(RequestBytes(msg), std::string(GetStart) + "Connection: Close\r\nRange: bytes=0-\r\n\r\n");

	// The credentials are sent as the Base64 form of "user:pass", which is dXNlcjpwYXNz.
	NHTTPMsg::SetText(msg.userName, "user");
	NHTTPMsg::SetText(msg.password, "pass");
	NHTTPMsg::SetText(msg.referer, "http://example.com/");
	msg.rangeStart = 100;
	EXPECT_EQ(RequestBytes(msg), std::string(GetStart) +
	                                 "Authorization: Basic dXNlcjpwYXNz\r\nConnection: Close\r\nRange: bytes=100-\r\n"
	                                 "Referer: http://example.com/\r\n\r\n");
}

TEST(NHTTPMgrRequestBytes, PostCarriesItsBodyAndContentType)
{
	NHTTPMsg msg;
	Fill(msg, "example.com:8080", "/post");
	msg.method = HTTP_POST;
	msg.SetBody("hello", 5);
	// A user name alone is no authorisation.
	NHTTPMsg::SetText(msg.userName, "user");
	std::string bytes = RequestBytes(msg);
	EXPECT_EQ(bytes.find("Authorization"), std::string::npos);
	EXPECT_EQ(bytes.rfind("POST /post HTTP/1.1\r\nHost: example.com:8080\r\n", 0), 0u);
	// The content type was not set, so text/plain is the default. The CR LF after the body is not
	// part of the announced 5 bytes.
	const std::string end = "Content-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello\r\n";
	// Were the request shorter than the expected end, the unsigned subtraction below would wrap
	// and substr would throw, so the test stops here instead.
	ASSERT_GE(bytes.size(), end.size());
	EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);

	msg.SetBody(nullptr, 0);
	bytes = RequestBytes(msg);
	// An empty body is still announced. The 23 characters are the 17 of the length line and three
	// CR LF pairs: its own, the blank line and the one after the body.
	EXPECT_EQ(bytes.substr(bytes.size() - 23), "Content-Length: 0\r\n\r\n\r\n");

	// A NUL in the middle shows that the body is copied by its length. The expected text needs the
	// s suffix for the same reason.
	const char binary[] = {'a', 0, 'b'};
	msg.SetBody(binary, 3);
	NHTTPMsg::SetText(msg.contentType, "application/octet-stream");
	bytes = RequestBytes(msg);
	const std::string binaryEnd = "Content-Type: application/octet-stream\r\nContent-Length: 3\r\n\r\na\0b\r\n"s;
	ASSERT_GE(bytes.size(), binaryEnd.size());
	EXPECT_EQ(bytes.substr(bytes.size() - binaryEnd.size()), binaryEnd);
}

// The buffer is sized from the real lengths: fields far beyond a few hundred bytes fit.
TEST(NHTTPMgrRequestBytes, LongFieldsFitTheBuffer)
{
	NHTTPMsg msg;
	const std::string target = "/" + std::string(5000, 't');
	const std::string referer(3000, 'r');
	// Credentials grow in Base64: 2000 bytes of name, the colon and one byte of password become
	// 2672 characters, which the buffer size has to allow for.
	const std::string user(2000, 'u');
	Fill(msg, "example.com", target.c_str());
	NHTTPMsg::SetText(msg.referer, referer.c_str());
	NHTTPMsg::SetText(msg.userName, user.c_str());
	NHTTPMsg::SetText(msg.password, "p");
	msg.method = HTTP_POST;
	msg.SetBody("x", 1);
	std::string bytes = RequestBytes(msg);
	EXPECT_NE(bytes.find("POST " + target + " HTTP/1.1\r\n"), std::string::npos);
	EXPECT_NE(bytes.find("Referer: " + referer + "\r\n"), std::string::npos);
	EXPECT_EQ(bytes.substr(bytes.size() - 5), "\r\nx\r\n");
}

TEST(NHTTPMgrRequestBytes, UnsafeOrIncompleteRequestsAreRefused)
{
	struct Case
	{
		const char* name;
		// Breaks one thing in a message that is otherwise valid.
		void (*spoil)(NHTTPMsg&);
	};
	// A CR or LF in a field would end its line and let the rest pass as a header of its own, and a
	// blank in the target would split the request line. A colon in the user name would move the
	// border between name and password, since Basic credentials are split at the first colon.
	const Case cases[] = {
	    {"CR LF in host", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.host, "example.com\r\nX-Evil: 1"); }},
	    {"LF in target", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.target, "/a\nb"); }},
	    {"blank in target", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.target, "/a HTTP/1.0"); }},
	    {"tab in target", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.target, "/a\tb"); }},
	    {"DEL in target", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.target, "/a\x7f"); }},
	    {"CR in referer", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.referer, "x\rSet-Cookie: a"); }},
	    {"control byte in content type", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.contentType, "text/\x01"); }},
	    {"colon in user name", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.userName, "ad:min"); }},
	    {"no host", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.host, nullptr); }},
	    {"empty host", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.host, ""); }},
	    {"no target", [](NHTTPMsg& m) { NHTTPMsg::SetText(m.target, nullptr); }},
	    {"unknown method", [](NHTTPMsg& m) { m.method = 3; }},
	    {"negative range start", [](NHTTPMsg& m) { m.rangeStart = -1; }},
	    {"negative body length", [](NHTTPMsg& m) { m.bodyLength = -5; }},
	};
	for (const Case& c : cases)
	{
		NHTTPMsg msg;
		Fill(msg, "example.com", "/a");
		NHTTPMsg::SetText(msg.userName, "user");
		NHTTPMsg::SetText(msg.password, "pass");
		// POST brings the content type and the body length into the request, so that the cases
		// spoiling them matter.
		msg.method = HTTP_POST;
		c.spoil(msg);
		// The results start out with other values to show that a refusal resets them. A caller
		// that frees the text afterwards then gets null and not a stale pointer.
		char* text = (char*)"untouched";
		int length = 7;
		EXPECT_FALSE(NHTTPMgr::AllocSendStringFromMessage(msg, text, length)) << c.name;
		EXPECT_EQ(text, nullptr) << c.name;
		EXPECT_EQ(length, 0) << c.name;
	}
}

// Loads wire as the received response and reads its header, as the request thread does.
void Receive(NHTTPMsg& msg, const std::string& wire)
{
	// One byte more than the wire text, for the NUL. The length given to the message does not
	// count it.
	char* response = new char[wire.size() + 1];
	memcpy(response, wire.data(), wire.size());
	response[wire.size()] = 0;
	msg.AdoptResponse(response, (int)wire.size());
	// The position of the header's end is stored in the message before the header is read, and
	// StripResult runs after both.
	msg.responseHeaderLength = NHTTPMgr::FindHeaderEnd(msg.response, msg.responseLength, 0);
	NHTTPMgr::ReadResponseHeader(msg);
}

// A copy of the outcome that outlives the message. hasBody tells a null response from the text,
// since both cases would otherwise read as an empty string.
struct Stripped
{
	bool ok;
	bool hasBody;
	std::string body;
};

Stripped Strip(const std::string& wire)
{
	NHTTPMsg msg;
	Receive(msg, wire);
	Stripped result;
	result.ok = NHTTPMgr::StripResult(msg);
	result.hasBody = msg.response != nullptr;
	result.body = msg.response ? std::string(msg.response, msg.responseLength) : "";
	return result;
}

TEST(NHTTPMgrStripResult, TakesTheBodyTheHeaderAnnounces)
{
	struct Case
	{
		std::string wire;
		bool ok;
		bool hasBody;
		std::string body;
	};
	// Bytes past the announced length are dropped, so "abcdef" with length 3 gives "abc". Header
	// names, the word chunked and blanks around a number are read leniently. A length of 0 or none
	// at all is a success without a body, even if bytes follow the header. A number with other
	// characters, a sign, no digits or too many digits is a failure.
	const Case cases[] = {
	    {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Type: text/plain\r\n\r\nabcdef", true, true, "abc"},
	    {"HTTP/1.1 200 OK\r\ncontent-length:  4 \r\n\r\nab\0d-more"s, true, true, "ab\0d"s},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true, false, ""},
	    {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\nno length", true, false, ""},
	    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n", true, true,
	     "abcde"},
	    {"HTTP/1.1 200 OK\r\ntransfer-encoding: CHUNKED\r\n\r\n1\r\nz\r\n0\r\n\r\n", true, true, "z"},
	    // Short, cut or malformed bodies are failures, not bodies.
	    {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nabc", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\nabc", false, false, ""},
	    {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nabc", false, false, ""},
	};
	for (const Case& c : cases)
	{
		Stripped stripped = Strip(c.wire);
		EXPECT_EQ(stripped.ok, c.ok) << c.wire;
		EXPECT_EQ(stripped.hasBody, c.hasBody) << c.wire;
		EXPECT_EQ(stripped.body, c.body) << c.wire;
	}
}

// Only text bodies get a NUL after them; anything else is exactly its bytes.
TEST(NHTTPMgrStripResult, TextBodiesEndInANul)
{
	const struct
	{
		const char* type;
		bool terminated;
	} cases[] = {{"text/plain", true}, {"text/html; charset=utf-8", true}, {"application/xml", true},
	             {"application/json", false}, {"image/png", false}};
	for (const auto& c : cases)
	{
		NHTTPMsg msg;
		Receive(msg, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Type: "s + c.type + "\r\n\r\nabcdef");
		ASSERT_TRUE(NHTTPMgr::StripResult(msg)) << c.type;
		// The added NUL is not counted in the length, whatever the type.
		ASSERT_EQ(msg.responseLength, 3) << c.type;
		EXPECT_EQ(std::string(msg.response, 3), "abc") << c.type;
		// Reading the byte after an unterminated body would be caught by the sanitizer build.
		if (c.terminated)
		{
			EXPECT_EQ(msg.response[3], 0) << c.type;
		}
	}
}

TEST(NHTTPMgrStripResult, ContentLengthMustFitWithTheRangeStart)
{
	struct Case
	{
		int rangeStart;
		const char* length;
		NHTTPMgr::ContentLength expected;
	};
	// The range start and the length together may reach 2147483647, the largest 32-bit int: 100 +
	// 2147483547 is just valid and one more is not. Only digits are accepted, though leading zeros
	// are fine.
	const Case cases[] = {
	    {0, "2147483647", NHTTPMgr::ContentLength::Valid},   {0, "2147483648", NHTTPMgr::ContentLength::Invalid},
	    {100, "2147483547", NHTTPMgr::ContentLength::Valid}, {100, "2147483548", NHTTPMgr::ContentLength::Invalid},
	    {0, "007", NHTTPMgr::ContentLength::Valid},          {0, "1e3", NHTTPMgr::ContentLength::Invalid},
	    {0, "+5", NHTTPMgr::ContentLength::Invalid},
	};
	for (const Case& c : cases)
	{
		NHTTPMsg msg;
		msg.rangeStart = c.rangeStart;
		// The header goes in through the parser's callback directly, without a response around it.
		NHTTPMgr::ParseHTTPHeader(nullptr, "Content-Length", c.length, &msg.responseHeaders);
		int64_t length = 0;
		EXPECT_EQ(NHTTPMgr::GetContentLength(msg, length), c.expected) << c.rangeStart << " + " << c.length;
	}
	NHTTPMsg none;
	int64_t length = 0;
	EXPECT_EQ(NHTTPMgr::GetContentLength(none, length), NHTTPMgr::ContentLength::None);
	// A missing header sets the length to -1, so it cannot be taken for an announced length of 0.
	EXPECT_EQ(length, -1);
}

TEST(NHTTPMgrHeader, StatusLinesAndHeaderEnds)
{
	// A code needs exactly three digits, followed by a blank, a line end or the end of the text.
	// The protocol name must be in capitals and the version must have its dot. Anything else gives
	// 0.
	const struct
	{
		const char* line;
		int code;
	} lines[] = {{"HTTP/1.1 200 OK\r\n", 200}, {"HTTP/1.0 404 Not Found", 404}, {"HTTP/1.1 206", 206},
	             {"HTTP/1.1 204\r\n", 204},    {"HTTP/1.1 2000 OK", 0},          {"HTTP/1.1 20", 0},
	             {"ICY 200 OK", 0},            {"http/1.1 200 OK", 0},           {"HTTP/11 200 OK", 0},
	             {"", 0}};
	for (const auto& l : lines)
	{
		EXPECT_EQ(NHTTPMgr::ParseStatusLine(l.line, (int)strlen(l.line)), l.code) << l.line;
	}
	const char text[] = "HTTP/1.1 200 OK\r\nA: b\r\n\r\nbody\r\n\r\n";
	const int length = (int)strlen(text);
	EXPECT_EQ(NHTTPMgr::FindHeaderEnd(text, length, 0), 25);
	// A search that goes on where the last one stopped still finds an end split over two blocks.
	EXPECT_EQ(NHTTPMgr::FindHeaderEnd(text, length, 23), 25);
	// With 24 bytes the last LF is still to come, so the header has not ended yet.
	EXPECT_EQ(NHTTPMgr::FindHeaderEnd(text, 24, 0), -1);
	EXPECT_EQ(NHTTPMgr::FindHeaderEnd(text, 0, 0), -1);
}
} // namespace
