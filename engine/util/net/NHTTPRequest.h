#pragma once

#include <cstdint>

#include "NHTTPConnection.h"

class NHTTPDownload;
class NHTTPMsg;

// One run of a request on its thread: send, receive, judge the answer, then hand the result to
// the callbacks (in memory) or to the download.
class NHTTPRequest
{
public:
	explicit NHTTPRequest(NHTTPMsg& msg);
	~NHTTPRequest();
	NHTTPRequest(const NHTTPRequest&) = delete;
	NHTTPRequest& operator=(const NHTTPRequest&) = delete;

	void Run();

private:
	// False when the request failed or timed out.
	bool Exchange();
	bool ReceiveAll();
	bool Settle(NHTTPConnection::Result result, const char* failure);
	bool Consume(const char* block, int length);
	bool AppendResponse(const char* block, int length);
	bool ReadHeaderIfEnded(int searchFrom);
	bool AcceptHeader();
	bool AcceptsStatus() const;
	bool EndOfResponse();
	bool TimeOut();
	bool Fail(const char* reason);
	void ReportProgress();
	void StoreTotals();
	void FinishInMemory(bool ok);
	void FinishDownload(bool ok);
	int64_t BodyReceived() const;

	NHTTPMsg& msg;
	NHTTPConnection connection;
	// Null for an in-memory request.
	NHTTPDownload* download;
	int responseCapacity;
	int64_t bytesReceived;
	// -1 without a "Content-Length".
	int64_t contentLength;
	int64_t nextProgress;
	bool headerDone;
};
