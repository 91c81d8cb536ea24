#pragma once

#include <string>
#include <vector>

// Message boxes shown while it lives, as the headless message box reports them.
class BoxCapture
{
public:
	BoxCapture();
	~BoxCapture();
	BoxCapture(const BoxCapture&) = delete;
	BoxCapture& operator=(const BoxCapture&) = delete;

	// Everything reported so far; the capture ends with the first call.
	const std::string& Text();
	// Offsets of each text in the report, in the order given; npos for a missing one.
	std::vector<size_t> Find(const std::vector<std::string>& texts);

private:
	bool capturing = true;
	std::string text;
};
