/*
 * Acts only when HALCYRA_OWN_DISPLAY is set: a display allotted by ctest becomes DISPLAY, and
 * without one the process waits for an exclusive lock named after the display it already has.
 */
#include "OwnDisplay.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// ctest describes the display it gave as "id:<number>,slots:1".
bool DisplayFromResourceGroup()
{
	const char* count = getenv("CTEST_RESOURCE_GROUP_COUNT");
	const char* given = getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
	if(!count || !given)
	{
		return false;
	}
	std::string text(given);
	const std::string key = "id:";
	if(text.compare(0, key.size(), key) != 0)
	{
		fprintf(stderr, "unexpected display resource \"%s\"\n", given);
		return false;
	}
	// For "id:7,slots:1" the comma is at 4 and the key is 3 long, so one character is taken and
	// DISPLAY becomes ":7".
	std::string id = text.substr(key.size(), text.find(',') - key.size());
	setenv("DISPLAY", (":" + id).c_str(), 1);
	return true;
}

// Held until the process ends: the kernel drops the lock with the descriptor.
void QueueOnDisplayLock()
{
	const char* display = getenv("DISPLAY");
	std::string name = std::string("/tmp/halcyra-display-") + (display ? display : "none") + ".lock";
	// Close-on-exec keeps programs started later from inheriting the descriptor, which would hold
	// the lock beyond this process.
	int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
	if(fd < 0 || flock(fd, LOCK_EX) != 0)
	{
		perror(name.c_str());
	}
}
} // namespace

void ClaimOwnDisplay()
{
	if(!getenv("HALCYRA_OWN_DISPLAY") || DisplayFromResourceGroup())
	{
		return;
	}
	QueueOnDisplayLock();
}
