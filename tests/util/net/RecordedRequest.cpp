/*
 * Turns callbacks from request threads into text events. Each recorder enters itself in the shared
 * Recorders list, and Attach puts its index into the message as user data, so the static callbacks
 * can find it through Add; renames go to RenameRecorder instead. Run starts the thread and waits
 * for it to end. Mutex guards the list, the rename recorder and the events of all recorders.
 */
#include "RecordedRequest.h"

#include <SDL.h>

#include "NHTTPMgr.h"
#include "NHTTPMsg.h"

std::mutex RecordedRequest::Mutex;
std::vector<RecordedRequest*> RecordedRequest::Recorders;
RecordedRequest* RecordedRequest::RenameRecorder = nullptr;

RecordedRequest::RecordedRequest()
{
	std::lock_guard<std::mutex> lock(Mutex);
	id = (uint32_t)Recorders.size();
	Recorders.push_back(this);
}

RecordedRequest::~RecordedRequest()
{
	std::lock_guard<std::mutex> lock(Mutex);
	// The slot is emptied, not removed: the other recorders' ids are positions in this list, and a
	// late callback for this one finds null and is dropped.
	Recorders[id] = nullptr;
	if (RenameRecorder == this)
	{
		RenameRecorder = nullptr;
	}
}

void RecordedRequest::Attach(NHTTPMsg& msg, bool withStatus)
{
	msg.responseCallback = OnResponse;
	msg.timeoutCallback = OnTimeout;
	msg.statusCallback = withStatus ? OnStatus : nullptr;
	msg.noResponseCallback = OnNoResponse;
	msg.responseUserData = msg.timeoutUserData = msg.statusUserData = msg.noResponseUserData = id;
}

void RecordedRequest::TakeOverRename(NHTTPMsg& msg)
{
	msg.renameCallback = OnRename;
	std::lock_guard<std::mutex> lock(Mutex);
	RenameRecorder = this;
}

bool RecordedRequest::Run(NHTTPMsg& msg)
{
	SDL_mutex* mutex = NHTTPMgr::LaunchHTTPThread(msg);
	if (!mutex)
	{
		return false;
	}
	// The request's thread holds the mutex until the request is over.
	SDL_LockMutex(mutex);
	SDL_UnlockMutex(mutex);
	// The thread may still be counted after letting go of the mutex, which must not be destroyed
	// before it is gone.
	while (NHTTPMgr::ThreadsAreActive())
	{
		SDL_Delay(1);
	}
	SDL_DestroyMutex(mutex);
	msg.requestMutex = nullptr;
	return true;
}

std::vector<std::string> RecordedRequest::Events()
{
	std::lock_guard<std::mutex> lock(Mutex);
	return events;
}

std::string RecordedRequest::Summary()
{
	std::string summary;
	// Events hands out a copy taken under the lock, so the loop runs without holding it.
	for (const std::string& event : Events())
	{
		summary += (summary.empty() ? "" : ", ") + event;
	}
	return summary;
}

int RecordedRequest::Count(const std::string& prefix)
{
	int count = 0;
	for (const std::string& event : Events())
	{
		count += event.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
	}
	return count;
}

void RecordedRequest::Add(uint32_t userData, const std::string& event)
{
	std::lock_guard<std::mutex> lock(Mutex);
	if (userData < Recorders.size() && Recorders[userData])
	{
		Recorders[userData]->events.push_back(event);
	}
}

void RecordedRequest::OnResponse(const char* body, int expectedTotal, uint32_t userData)
{
	// Only text bodies end in a NUL; with a length, the body is that many bytes (range start 0).
	std::string text = !body ? "(null)" : expectedTotal >= 0 ? std::string(body, expectedTotal) : std::string(body);
	Add(userData, "response " + text + "|" + std::to_string(expectedTotal));
}

void RecordedRequest::OnTimeout(uint32_t userData)
{
	Add(userData, "timeout");
}

void RecordedRequest::OnStatus(int bytes, int total, uint32_t userData, int code)
{
	Add(userData, "status " + std::to_string(code) + " " + std::to_string(bytes) + "/" + std::to_string(total));
}

void RecordedRequest::OnNoResponse(uint32_t userData)
{
	Add(userData, "no response");
}

void RecordedRequest::OnRename(NString targetPath, NString partialPath)
{
	std::lock_guard<std::mutex> lock(Mutex);
	// Renames that come while no recorder has taken over are dropped.
	if (RenameRecorder)
	{
		RenameRecorder->events.push_back("rename " + std::string(targetPath.GetText()) + "|" + partialPath.GetText());
	}
}
