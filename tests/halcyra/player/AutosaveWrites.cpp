#include "AutosaveWrites.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

AutosaveWrites::AutosaveWrites(const std::string& folder)
{
	descriptor = inotify_init1(IN_NONBLOCK);
	// The new file's close lands between two renames: unread identical events would be merged into
	// one, so back-to-back writes would count once.
	inotify_add_watch(descriptor, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
}

AutosaveWrites::~AutosaveWrites()
{
	close(descriptor);
}

int AutosaveWrites::Count()
{
	alignas(inotify_event) char buffer[4096];
	int writes = 0;
	ssize_t got;
	while ((got = read(descriptor, buffer, sizeof(buffer))) > 0)
	{
		for (char* at = buffer; at < buffer + got;)
		{
			const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
			if ((event->mask & IN_MOVED_TO) && event->len > 0 && strcmp(event->name, "autosave.nsd") == 0)
				++writes;
			at += sizeof(inotify_event) + event->len;
		}
	}
	return writes;
}
