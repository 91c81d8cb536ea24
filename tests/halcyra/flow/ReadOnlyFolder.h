#pragma once

#include <string>

// Makes a folder read-only for this thread while the object lives: its mode loses every write
// bit, and the thread gives up the override of file permissions that root has, so that root is
// refused too. Both come back when the object goes.
class ReadOnlyFolder
{
public:
	explicit ReadOnlyFolder(std::string path);
	~ReadOnlyFolder();
	ReadOnlyFolder(const ReadOnlyFolder&) = delete;
	ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

	// A file can be made in the folder now (false is what the tests want).
	bool Writable() const;

private:
	std::string path;
	unsigned int mode = 0;
	bool capabilitiesDropped = false;
	unsigned int savedEffective[2] = {};
};
