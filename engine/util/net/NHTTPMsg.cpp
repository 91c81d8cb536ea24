/*
 * Holds the data of one request and owns its texts and byte blocks. DeepCopy gives the request's
 * thread a record of its own, so the caller may change or delete the original meanwhile. The
 * setters and AdoptResponse free the old block whenever they store a new one, and the Report
 * methods pass results to those callbacks that are set. A new owned field has to be added to the
 * constructor, the destructor's list and DeepCopy alike.
 */
#include "NHTTPMsg.h"

#include <cstring>

#include "NTextHelpers.h"

namespace
{
char* CopyBytes(const char* data, int length)
{
	if (!data || length <= 0)
	{
		return nullptr;
	}
	// One byte more than length holds a NUL, so the block can also be read as text; the lengths in
	// the record leave it out.
	char* copy = new char[length + 1];
	memcpy(copy, data, length);
	copy[length] = 0;
	return copy;
}
} // namespace

NHTTPMsg::NHTTPMsg()
    : state(0), requestMutex(nullptr), method(HTTP_GET), host(nullptr), target(nullptr), referer(nullptr),
      contentType(nullptr), response(nullptr), responseHeaderLength(0), receivedTotal(0), headerLength(0),
      expectedTotal(0), body(nullptr), bodyLength(0), responseUserData(0), timeoutUserData(0), idleTimeout(0.0f),
      statusUserData(0), statusStep(0), noResponseUserData(0), downloadPath(nullptr), expectedChecksum(nullptr),
      resume(false), rangeStart(0), responseCallback(nullptr), timeoutCallback(nullptr), statusCallback(nullptr),
      noResponseCallback(nullptr), renameCallback(nullptr), userName(nullptr), password(nullptr), statusCode(0),
      responseLength(0), startSignal(nullptr)
{
}

NHTTPMsg::~NHTTPMsg()
{
	// Null fields need no test, as delete[] ignores them. The mutex and the semaphore are not
	// freed here: they belong to the launching side.
	for (char** text : {&host, &target, &referer, &contentType, &response, &body, &downloadPath, &expectedChecksum,
	                    &userName, &password})
	{
		delete[] *text;
	}
}

NHTTPMsg* NHTTPMsg::DeepCopy() const
{
	NHTTPMsg* copy = new NHTTPMsg();
	copy->state = state;
	copy->requestMutex = requestMutex;
	copy->method = method;
	copy->host = StringCopy(host, -1);
	copy->target = StringCopy(target, -1);
	copy->referer = StringCopy(referer, -1);
	copy->contentType = StringCopy(contentType, -1);
	copy->response = CopyBytes(response, responseLength);
	copy->responseHeaderLength = responseHeaderLength;
	copy->receivedTotal = receivedTotal;
	copy->headerLength = headerLength;
	copy->expectedTotal = expectedTotal;
	copy->responseHeaders = responseHeaders;
	copy->body = CopyBytes(body, bodyLength);
	// Copied as it is, so a positive length without a body survives the copy and is refused when
	// the request is built.
	copy->bodyLength = bodyLength;
	copy->responseUserData = responseUserData;
	copy->timeoutUserData = timeoutUserData;
	copy->idleTimeout = idleTimeout;
	copy->statusUserData = statusUserData;
	copy->statusStep = statusStep;
	copy->noResponseUserData = noResponseUserData;
	copy->downloadPath = StringCopy(downloadPath, -1);
	copy->expectedChecksum = StringCopy(expectedChecksum, -1);
	copy->resume = resume;
	copy->rangeStart = rangeStart;
	copy->responseCallback = responseCallback;
	copy->timeoutCallback = timeoutCallback;
	copy->statusCallback = statusCallback;
	copy->noResponseCallback = noResponseCallback;
	copy->renameCallback = renameCallback;
	copy->userName = StringCopy(userName, -1);
	copy->password = StringCopy(password, -1);
	copy->statusCode = statusCode;
	copy->responseLength = copy->response ? responseLength : 0;
	copy->startSignal = startSignal;
	return copy;
}

void NHTTPMsg::SetText(char*& field, const char* text)
{
	// Copied before the old text is freed, so text may point into the field being replaced.
	char* copy = StringCopy(text, -1);
	delete[] field;
	field = copy;
}

void NHTTPMsg::SetBody(const char* data, int length)
{
	char* copy = CopyBytes(data, length);
	delete[] body;
	body = copy;
	bodyLength = copy ? length : 0;
}

void NHTTPMsg::AdoptResponse(char* data, int length)
{
	// Frees the old block first, so data must not point into it; a null data just drops the
	// response.
	delete[] response;
	response = data;
	responseLength = data ? length : 0;
}

int NHTTPMsg::LoggableTargetLength() const
{
	// For "/list?id=7" this gives 5, so "/list" is logged.
	return target ? (int)strcspn(target, "?#") : 0;
}

void NHTTPMsg::ReportResponse(const char* text) const
{
	if (responseCallback)
	{
		// text is the record's own buffer, freed after the run, so a callback that needs it later
		// must copy it. It runs on the request's thread, with the request mutex held.
		responseCallback(text, expectedTotal, responseUserData);
	}
}

void NHTTPMsg::ReportTimeout() const
{
	if (timeoutCallback)
	{
		timeoutCallback(timeoutUserData);
	}
}

void NHTTPMsg::ReportStatus(int64_t bytes, int64_t total, int code) const
{
	if (statusCallback)
	{
		statusCallback((int)bytes, (int)total, statusUserData, code);
	}
}

void NHTTPMsg::ReportNoResponse() const
{
	if (noResponseCallback)
	{
		noResponseCallback(noResponseUserData);
	}
}
