#pragma once

// The process start-up steps, done by the constructor: the working folder becomes the
// executable's folder and the first content source, SDL starts with all its
// subsystems and the engine clock starts.
class NStartup
{
public:
	NStartup();
	~NStartup();
	NStartup(const NStartup&) = delete;
	NStartup& operator=(const NStartup&) = delete;

	static NStartup* Instance;

private:
	static void MoveToExecutableFolder();
};
