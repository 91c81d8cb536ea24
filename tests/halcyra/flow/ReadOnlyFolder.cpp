/*
 * The constructor notes the folder's mode and the thread's effective capabilities, then takes away
 * the write bits and both permission overrides; the destructor restores whichever of the two was
 * changed. Writable creates a real file, so its answer reflects mode and capabilities together.
 * Build and destroy the object on the same thread, or the wrong thread gets the capabilities back.
 */
#include "ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace
{
// Capabilities belong to the calling thread, so the raw calls change this thread alone.
bool GetCapabilities(__user_cap_data_struct (&data)[2])
{
	__user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
	return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2])
{
	__user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
	return syscall(SYS_capset, &header, data) == 0;
}

const unsigned int PERMISSION_OVERRIDES = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string folder) : path(std::move(folder))
{
	struct stat info = {};
	if (stat(path.c_str(), &info) == 0)
	{
		// The mask drops the file type and keeps the mode bits, so 0755 is saved and 0555 set. If
		// stat fails, mode stays 0 and the destructor skips its chmod.
		mode = info.st_mode & 07777;
		chmod(path.c_str(), mode & ~0222u);
	}
	__user_cap_data_struct data[2] = {};
	if (GetCapabilities(data))
	{
		savedEffective[0] = data[0].effective;
		savedEffective[1] = data[1].effective;
		data[0].effective &= ~PERMISSION_OVERRIDES;
		capabilitiesDropped = SetCapabilities(data);
	}
}

ReadOnlyFolder::~ReadOnlyFolder()
{
	__user_cap_data_struct data[2] = {};
	if (capabilitiesDropped && GetCapabilities(data))
	{
		data[0].effective = savedEffective[0];
		data[1].effective = savedEffective[1];
		SetCapabilities(data);
	}
	if (mode != 0)
		chmod(path.c_str(), mode);
}

bool ReadOnlyFolder::Writable() const
{
	const std::string probe = path + "/.write-probe";
	FILE* file = fopen(probe.c_str(), "wb");
	if (!file)
		return false;
	fclose(file);
	remove(probe.c_str());
	return true;
}
