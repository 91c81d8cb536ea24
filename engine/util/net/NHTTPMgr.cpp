/*
 * Runs each HTTP request on a detached thread, builds the bytes to send and cuts the body out of
 * the reply. LaunchHTTPThread copies the record and hands it to RequestHTTPResponse, which holds
 * the request mutex for the whole run, so whoever locks that mutex waits for the end. During the
 * run NHTTPRequest calls back into the static helpers: AllocSendStringFromMessage first,
 * FindHeaderEnd and ReadResponseHeader while data arrives, StripResult last for an in-memory
 * answer. The threads share the count of running requests and one manager mutex, which the helpers
 * that use a header map take as well.
 */
#include "NHTTPMgr.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "NBase64.h"
#include "NHTTPChunkDecoder.h"
#include "NHTTPMsg.h"
#include "NHTTPRequest.h"
#include "NINIFileParser.h"
#include "NLogger.h"
#include "NMutexLock.h"
#include "NStringMgr.h"
#include "NThreadTagger.h"

int NHTTPMgr::ThreadCount = 0;

namespace
{
// Header fields end at CR or LF; any control byte in one could start a header of its own.
bool IsHeaderText(const char* text)
{
	// Read as unsigned bytes: where char is signed, a UTF-8 byte such as 0xC3 would be negative
	// and fail the test against 0x20.
	for (const unsigned char* c = (const unsigned char*)text; *c; ++c)
	{
		if (*c < 0x20 || *c == 0x7F)
		{
			return false;
		}
	}
	return true;
}

bool IsPresentHeaderText(const char* text)
{
	return text && text[0] && IsHeaderText(text);
}

bool IsOptionalHeaderText(const char* text)
{
	return !text || IsHeaderText(text);
}

NString Number(const char* format, int value)
{
	char text[64];
	// The longest line built here, "Content-Length: 2147483647\r\n", has 28 characters, well
	// within the 64. A longer format needs a bigger array, as snprintf cuts off what does not fit.
	snprintf(text, sizeof(text), format, value);
	return NString(text);
}

NString Credentials(const NHTTPMsg& msg)
{
	// Basic authentication joins name and password with ":" and encodes the pair in Base64, so "a"
	// and "b" give "a:b" and then "YTpi". Control bytes in either cannot reach the header, since
	// only the encoded form is sent.
	NString pair = NString(msg.userName) + ":" + msg.password;
	unsigned char* encoded = nullptr;
	uint32_t encodedLength = 0;
	Base64Encode((const unsigned char*)pair.GetText(), (uint32_t)pair.byteLength, encoded, encodedLength);
	NString text((const char*)encoded, (int)encodedLength);
	delete[] encoded;
	return text;
}

NString RequestHeader(const NHTTPMsg& msg)
{
	bool post = msg.method == HTTP_POST;
	NString header = NString(post ? "POST " : "GET ") + msg.target + " HTTP/1.1\r\nHost: " + msg.host +
	                 "\r\nAccept-Encoding: identity;q=1.0, *;q=0.0\r\nTE: identity, chunked\r\n";
	if (msg.userName && msg.password)
	{
		header += NString("Authorization: Basic ") + Credentials(msg) + "\r\n";
	}
	// NHTTPRequest reads until the server closes the connection, so the server has to be asked to
	// close it after the answer.
	header += "Connection: Close\r\n";
	header += Number("Range: bytes=%d-\r\n", msg.rangeStart);
	if (msg.referer)
	{
		header += NString("Referer: ") + msg.referer + "\r\n";
	}
	if (post)
	{
		header += NString("Content-Type: ") + (msg.contentType ? msg.contentType : "text/plain") + "\r\n";
		header += Number("Content-Length: %d\r\n", msg.bodyLength);
	}
	return header + "\r\n";
}

void LogRequestMutex(const char* action, const NHTTPMsg& msg)
{
	NLogger::Log(Text("%s mutex (%.*s)", action, msg.LoggableTargetLength(), msg.target ? msg.target : ""));
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}
} // namespace

SDL_mutex* NHTTPMgr::GetManagerMutex()
{
	// Created on first use; C++ runs the initialisation of a local static once even when several
	// threads arrive together.
	static SDL_mutex* const Mutex = SDL_CreateMutex();
	return Mutex;
}

void NHTTPMgr::ChangeThreadCount(int change)
{
	NMutexLock lock(GetManagerMutex());
	ThreadCount += change;
}

bool NHTTPMgr::ThreadsAreActive()
{
	return GetThreadCount() > 0;
}

int NHTTPMgr::GetThreadCount()
{
	NMutexLock lock(GetManagerMutex());
	return ThreadCount;
}

SDL_mutex* NHTTPMgr::LaunchHTTPThread(NHTTPMsg& msg)
{
	SDL_mutex* requestMutex = SDL_CreateMutex();
	SDL_sem* started = SDL_CreateSemaphore(0);
	if (!requestMutex || !started)
	{
		SDL_DestroyMutex(requestMutex);
		SDL_DestroySemaphore(started);
		return nullptr;
	}
	NHTTPMsg* copy = msg.DeepCopy();
	// The copy replaces whatever handles it took over from msg. Its destructor frees neither of
	// them, so the failure path below destroys both itself.
	copy->requestMutex = requestMutex;
	copy->startSignal = started;
	// Counted before it starts, so that the count never misses a running request.
	ChangeThreadCount(1);
	SDL_Thread* thread = NThreadTagger::GetInstance()->CreateTaggedThread(RequestHTTPResponse, copy, "HTTP Thread");
	if (!thread)
	{
		ChangeThreadCount(-1);
		delete copy;
		SDL_DestroySemaphore(started);
		SDL_DestroyMutex(requestMutex);
		return nullptr;
	}
	SDL_DetachThread(thread);
	// Without this wait the caller could lock the request mutex before the thread does and take
	// the request for finished.
	SDL_SemWait(started);
	SDL_DestroySemaphore(started);
	msg.requestMutex = requestMutex;
	return requestMutex;
}

int NHTTPMgr::RequestHTTPResponse(void* data)
{
	NHTTPMsg* msg = static_cast<NHTTPMsg*>(data);
	SDL_LockMutex(msg->requestMutex);
	if (SDL_sem* started = msg->startSignal)
	{
		// Cleared before the post, because the launcher destroys the semaphore as soon as it
		// wakes.
		msg->startSignal = nullptr;
		SDL_SemPost(started);
	}
	LogRequestMutex("Grabbed", *msg);
	NHTTPRequest(*msg).Run();
	msg->state = 2;
	LogRequestMutex("Released", *msg);
	SDL_UnlockMutex(msg->requestMutex);
	// The caller may destroy the request mutex once it is unlocked, so from here on the thread
	// leaves it alone. Deleting the record does not touch the mutex either.
	delete msg;
	// Comes last, so that a count of 0 means the finished requests have freed their records too.
	ChangeThreadCount(-1);
	return 0;
}

const char* NHTTPMgr::RefusalReason(const NHTTPMsg& msg)
{
	if (msg.method != HTTP_GET && msg.method != HTTP_POST)
	{
		return "unknown method";
	}
	if (!IsPresentHeaderText(msg.host) || !IsPresentHeaderText(msg.target) || strchr(msg.target, ' '))
	{
		return "host or target missing, or holding a blank or control byte";
	}
	if (!IsOptionalHeaderText(msg.referer) || !IsOptionalHeaderText(msg.contentType))
	{
		return "control byte in the referer or content type";
	}
	// The receiver splits the decoded pair at the first ":", so a colon in the name would move
	// part of it into the password. A colon in the password does no harm.
	if (msg.userName && strchr(msg.userName, ':'))
	{
		return "\":\" in the user name";
	}
	if (msg.rangeStart < 0 || msg.bodyLength < 0 || (msg.bodyLength > 0 && !msg.body))
	{
		return "negative range start or body length";
	}
	return nullptr;
}

bool NHTTPMgr::AllocSendStringFromMessage(const NHTTPMsg& msg, char*& text, int& length)
{
	text = nullptr;
	length = 0;
	if (const char* reason = RefusalReason(msg))
	{
		NLogger::Log(Text("HTTP request refused: %s", reason));
		return false;
	}
	NString header = RequestHeader(msg);
	int bodyLength = msg.method == HTTP_POST ? msg.bodyLength : 0;
	// A POST adds the body and a closing CR LF: a header of 200 bytes and a body of 10 give a
	// length of 212 in a buffer of 213. The NUL is not part of the length.
	length = header.byteLength + (msg.method == HTTP_POST ? bodyLength + 2 : 0);
	text = new char[length + 1];
	memcpy(text, header.GetText(), header.byteLength);
	if (bodyLength > 0)
	{
		memcpy(text + header.byteLength, msg.body, bodyLength);
	}
	if (msg.method == HTTP_POST)
	{
		memcpy(text + header.byteLength + bodyLength, "\r\n", 2);
	}
	text[length] = 0;
	return true;
}

void NHTTPMgr::ParseHTTPHeader(const char*, const char* name, const char* value, void* userData)
{
	auto* headers = static_cast<NUtilMap<NHashedString, NHashedString>*>(userData);
	NMutexLock lock(GetManagerMutex());
	headers->insert(NHashedString(value, false), NHashedString(name, false));
}

int NHTTPMgr::FindHeaderEnd(const char* data, int length, int from)
{
	// The empty line may be split between two blocks, so the search steps back three bytes. If the
	// first 1024 bytes end in "\r\n\r", searching from 1024 starts at 1021 and still finds it.
	from = from > 3 ? from - 3 : 0;
	if (!data || length - from < 4)
	{
		return -1;
	}
	const void* end = memmem(data + from, length - from, "\r\n\r\n", 4);
	return end ? (int)((const char*)end - data) + 4 : -1;
}

void NHTTPMgr::ReadResponseHeader(NHTTPMsg& msg)
{
	int length = (int)msg.responseHeaderLength;
	if (!msg.response || length < 4 || length > msg.responseLength)
	{
		return;
	}
	msg.statusCode = ParseStatusLine(msg.response, length);
	// The status line has no name/value separator, so the parser passes over it.
	NINIFileParser parser;
	// Leaves out the two bytes of the empty line; the last header line keeps its own line end.
	parser.ParseINIFileText(msg.response, length - 2, ParseHTTPHeader, &msg.responseHeaders);
}

int NHTTPMgr::ParseStatusLine(const char* text, int length)
{
	static const char Prefix[] = "HTTP/";
	const int prefixLength = sizeof(Prefix) - 1;
	// "HTTP/" digit "." digit " " and three digits, then a blank or the end of the line.
	if (length < prefixLength + 7 || memcmp(text, Prefix, prefixLength) != 0)
	{
		return 0;
	}
	// In "HTTP/1.1 200 OK" the version starts at byte 5 and the code at byte 9, and byte 12 is the
	// blank checked below. The length test above covers bytes 0 to 11 only, hence the separate
	// check of after.
	const char* version = text + prefixLength;
	const char* code = version + 4;
	if (!IsDigit(version[0]) || version[1] != '.' || !IsDigit(version[2]) || version[3] != ' ' ||
	    !IsDigit(code[0]) || !IsDigit(code[1]) || !IsDigit(code[2]))
	{
		return 0;
	}
	int after = prefixLength + 7;
	if (after < length && text[after] != ' ' && text[after] != '\r' && text[after] != '\n')
	{
		return 0;
	}
	return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

NHTTPMgr::ContentLength NHTTPMgr::GetContentLength(const NHTTPMsg& msg, int64_t& length)
{
	length = -1;
	NMutexLock lock(GetManagerMutex());
	const auto* entry = msg.responseHeaders.find(NHashedString("Content-Length", false));
	if (!entry)
	{
		return ContentLength::None;
	}
	const char* digits = entry->entry.value.getString();
	int64_t value = 0;
	int count = 0;
	// Eleven digits cannot overflow 64 bits. With a twelfth, the loop stops on a character that is
	// not NUL, and the value is refused as Invalid.
	for (; digits && IsDigit(digits[count]) && count < 11; ++count)
	{
		value = value * 10 + (digits[count] - '0');
	}
	// A null or empty value leaves count at 0, which is tested first so that a null digits is
	// never read. The sum is made in 64 bits: range start 2000000000 plus 200000000 exceeds
	// INT32_MAX and is Invalid.
	if (count == 0 || digits[count] != 0 || msg.rangeStart + value > INT32_MAX)
	{
		return ContentLength::Invalid;
	}
	length = value;
	return ContentLength::Valid;
}

bool NHTTPMgr::IsChunked(const NHTTPMsg& msg)
{
	NMutexLock lock(GetManagerMutex());
	return msg.responseHeaders[NHashedString("Transfer-Encoding", false)] == NHashedString("chunked", false);
}

bool NHTTPMgr::IsTextContent(const NHTTPMsg& msg)
{
	NMutexLock lock(GetManagerMutex());
	const char* type = msg.responseHeaders[NHashedString("Content-Type", false)].getString();
	return type && (strncmp(type, "text/", 5) == 0 || strcmp(type, "application/xml") == 0);
}

void NHTTPMgr::TakeBody(NHTTPMsg& msg, const char* body, int size)
{
	if (size < 1)
	{
		msg.AdoptResponse(nullptr, 0);
		return;
	}
	bool text = IsTextContent(msg);
	// Only text gets a NUL after it, and responseLength does not count it. Other content must be
	// read by its length.
	char* copy = new char[size + (text ? 1 : 0)];
	memcpy(copy, body, size);
	if (text)
	{
		copy[size] = 0;
	}
	// body may point into the current response, which this call frees, so the copy has to be
	// finished before it.
	msg.AdoptResponse(copy, size);
}

bool NHTTPMgr::TakeChunkedBody(NHTTPMsg& msg, const char* body, int available)
{
	// Decoding only removes chunk sizes and line ends, so the body is never longer than its coded
	// form.
	char* decoded = new char[available + 1];
	NHTTPChunkDecoder decoder;
	int decodedLength = decoder.Decode(body, available, decoded);
	bool complete = decoder.IsComplete();
	if (complete)
	{
		TakeBody(msg, decoded, decodedLength);
	}
	delete[] decoded;
	return complete;
}

bool NHTTPMgr::StripResult(NHTTPMsg& msg)
{
	if (!msg.response || msg.responseLength <= 0)
	{
		return true;
	}
	bool headerFits = msg.responseHeaderLength > 0 && msg.responseHeaderLength <= msg.responseLength;
	// Without a usable header length the body starts at the end of the data, which leaves 0 bytes
	// available.
	int start = headerFits ? (int)msg.responseHeaderLength : msg.responseLength;
	const char* body = msg.response + start;
	int available = msg.responseLength - start;
	int64_t size = 0;
	switch (GetContentLength(msg, size))
	{
	case ContentLength::Valid:
		// Bytes beyond the announced size are dropped: with 1200 bytes received, a header of 200
		// and a "Content-Length" of 900, the first 900 of the 1000 available are kept.
		if (size <= available)
		{
			TakeBody(msg, body, (int)size);
			return true;
		}
		break;
	case ContentLength::None:
		if (!IsChunked(msg))
		{
			TakeBody(msg, nullptr, 0);
			return true;
		}
		if (TakeChunkedBody(msg, body, available))
		{
			return true;
		}
		break;
	case ContentLength::Invalid:
		break;
	}
	msg.AdoptResponse(nullptr, 0);
	return false;
}
