#pragma once

#include <string>
#include <sys/types.h>

// "python3 -m http.server" serving a folder on 127.0.0.1 and a port the system picks, for as
// long as the object lives.
class PythonFileServer
{
public:
	explicit PythonFileServer(const std::string& folder);
	~PythonFileServer();
	PythonFileServer(const PythonFileServer&) = delete;
	PythonFileServer& operator=(const PythonFileServer&) = delete;

	// False when python3 did not start serving.
	bool IsServing() const { return port > 0; }
	// "127.0.0.1:<port>".
	std::string Host() const;

private:
	// Reads the server's first line, "Serving HTTP on 127.0.0.1 port <port> ...".
	void ReadPort(int output);

	pid_t pid = -1;
	int port = 0;
};
