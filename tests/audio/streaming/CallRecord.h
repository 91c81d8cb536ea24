#pragma once

#include <SDL.h>

#include <mutex>
#include <string>
#include <vector>

// Recorded calls, in order.
using Calls = std::vector<std::string>;

// The calls test streams saw, in the order they came, with the thread each came on. Written by the
// music thread and read by the test, so every access is locked.
class CallRecord
{
public:
	void Add(const std::string& text)
	{
		std::lock_guard<std::mutex> lock(mutex);
		entries.push_back(Entry{text, SDL_ThreadID()});
	}

	// Every text so far, which are then forgotten.
	Calls Take()
	{
		std::lock_guard<std::mutex> lock(mutex);
		Calls texts;
		for (const Entry& entry : entries)
			texts.push_back(entry.text);
		entries.clear();
		return texts;
	}

	int Count(const std::string& text) const
	{
		std::lock_guard<std::mutex> lock(mutex);
		int count = 0;
		for (const Entry& entry : entries)
			count += entry.text == text ? 1 : 0;
		return count;
	}

	// Where the text first came, or -1.
	int IndexOf(const std::string& text) const
	{
		std::lock_guard<std::mutex> lock(mutex);
		for (size_t i = 0; i < entries.size(); ++i)
		{
			if (entries[i].text == text)
				return (int)i;
		}
		return -1;
	}

	// The thread the text first came on, or 0.
	SDL_threadID ThreadOf(const std::string& text) const
	{
		std::lock_guard<std::mutex> lock(mutex);
		for (const Entry& entry : entries)
		{
			if (entry.text == text)
				return entry.thread;
		}
		return 0;
	}

private:
	struct Entry
	{
		std::string text;
		SDL_threadID thread;
	};

	mutable std::mutex mutex;
	std::vector<Entry> entries;
};
