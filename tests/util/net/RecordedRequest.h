#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "NString.h"

class NHTTPMsg;

// Writes down the callbacks of one request as text events, in the order they came:
// "response <body>|<expected total>", "status <code> <bytes>/<total>", "timeout", "no response",
// "rename <target>|<partial>". Callbacks find their recorder by their user data. A body without a
// length must be text, ending in a NUL.
class RecordedRequest
{
public:
	RecordedRequest();
	~RecordedRequest();
	RecordedRequest(const RecordedRequest&) = delete;
	RecordedRequest& operator=(const RecordedRequest&) = delete;

	// Sets the response, time-out, no-response and (when asked) status callbacks of msg.
	void Attach(NHTTPMsg& msg, bool withStatus = true);
	// Sets the rename callback of msg, which reports here.
	void TakeOverRename(NHTTPMsg& msg);
	// Launches msg and returns once its thread has finished; false when it could not start.
	bool Run(NHTTPMsg& msg);

	std::vector<std::string> Events();
	// The events joined by ", ".
	std::string Summary();
	// How many events begin with the prefix.
	int Count(const std::string& prefix);

private:
	static void OnResponse(const char* body, int expectedTotal, uint32_t userData);
	static void OnTimeout(uint32_t userData);
	static void OnStatus(int bytes, int total, uint32_t userData, int code);
	static void OnNoResponse(uint32_t userData);
	static void OnRename(NString targetPath, NString partialPath);
	static void Add(uint32_t userData, const std::string& event);

	static std::mutex Mutex;
	static std::vector<RecordedRequest*> Recorders;
	// The rename callback carries no user data: it reports to the last recorder that took it over.
	static RecordedRequest* RenameRecorder;

	uint32_t id;
	std::vector<std::string> events;
};
