#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"

struct SDL_mutex;
struct SDL_semaphore;

// The body of an in-memory request (null after a download), the expected total and the user data.
typedef void (*NHTTPResponseCallback)(const char* body, int expectedTotal, uint32_t userData);
typedef void (*NHTTPUserCallback)(uint32_t userData);
// Progress and outcome: bytes, total, user data, then one of the NHTTPStatus codes.
typedef void (*NHTTPStatusCallback)(int bytes, int total, uint32_t userData, int code);
// Takes over the finished download: target path, then partial path.
typedef void (*NHTTPRenameCallback)(NString targetPath, NString partialPath);

// Last argument of the status callback.
enum NHTTPStatus
{
	HTTP_STATUS_PROGRESS = 0,
	HTTP_STATUS_PROGRESS_OF_TOTAL = 1,
	HTTP_STATUS_FINISHED = 2,
	HTTP_STATUS_VERIFYING = 3,
	HTTP_STATUS_CHECKSUM_MISMATCH = 4,
	HTTP_STATUS_UNCHANGED = 5,
	HTTP_STATUS_CHANGED = 6
};

enum NHTTPMethod
{
	HTTP_GET = 1,
	HTTP_POST = 2
};

// One HTTP request: filled by the caller, run on a private deep copy by NHTTPMgr. Texts are owned
// new[] copies (see SetText); a null text is absent.
class NHTTPMsg
{
public:
	NHTTPMsg();
	~NHTTPMsg();
	NHTTPMsg(const NHTTPMsg&) = delete;
	NHTTPMsg& operator=(const NHTTPMsg&) = delete;

	// A new record with every field copied and every owned text and byte block duplicated.
	NHTTPMsg* DeepCopy() const;

	// Replaces an owned text field by a copy of text (null makes it absent).
	static void SetText(char*& field, const char* text);
	void SetBody(const char* data, int length);
	// Hands a new[] block of length bytes to the record as its response.
	void AdoptResponse(char* data, int length);

	// Bytes of the target worth logging: a query may carry tokens, so it is left out.
	int LoggableTargetLength() const;

	// The callbacks, each only when set.
	void ReportResponse(const char* text) const;
	void ReportTimeout() const;
	void ReportStatus(int64_t bytes, int64_t total, int code) const;
	void ReportNoResponse() const;

	// 2 once the request has finished.
	uint32_t state;
	// Set by the launcher; the request's thread holds it while it runs.
	SDL_mutex* requestMutex;
	uint32_t method;
	// "name" or "name:port"; also the "Host:" header as given.
	char* host;
	char* target;
	char* referer;
	// POST only; "text/plain" when absent.
	char* contentType;
	// While receiving, the response so far; afterwards its body.
	char* response;
	int64_t responseHeaderLength;
	int32_t receivedTotal;
	int32_t headerLength;
	// Range start + "Content-Length", or range start - 1 without one.
	int32_t expectedTotal;
	// Header name -> value, both interned without regard to case.
	NUtilMap<NHashedString, NHashedString> responseHeaders;
	char* body;
	int32_t bodyLength;
	uint32_t responseUserData;
	uint32_t timeoutUserData;
	// Seconds without data before the request gives up; 0 or less waits for ever.
	float idleTimeout;
	uint32_t statusUserData;
	// Progress is reported each time this many more bytes arrived; 0 reports none.
	int32_t statusStep;
	uint32_t noResponseUserData;
	// When present, the body goes to this file through "<path>.part".
	char* downloadPath;
	// "%08x" of the file checksum; any other length skips the check.
	char* expectedChecksum;
	// Keeps an existing partial file to append to.
	bool resume;
	int32_t rangeStart;
	NHTTPResponseCallback responseCallback;
	NHTTPUserCallback timeoutCallback;
	NHTTPStatusCallback statusCallback;
	NHTTPUserCallback noResponseCallback;
	NHTTPRenameCallback renameCallback;
	char* userName;
	char* password;

	// The status line's code (200, 404...), 0 while none was read.
	int32_t statusCode;
	// Bytes held in response.
	int32_t responseLength;
	// Posted by the request's thread once it holds the request mutex.
	SDL_semaphore* startSignal;
};
