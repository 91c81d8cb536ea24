/*
 * Wraps GoogleTest's capture of standard error, which allows one open capture at a time; the
 * destructor closes it if Text was never called.
 */
#include "BoxCapture.h"

#include <gtest/gtest.h>

BoxCapture::BoxCapture()
{
	testing::internal::CaptureStderr();
}

BoxCapture::~BoxCapture()
{
	Text();
}

const std::string& BoxCapture::Text()
{
	if (capturing)
	{
		text = testing::internal::GetCapturedStderr();
		capturing = false;
	}
	return text;
}

std::vector<size_t> BoxCapture::Find(const std::vector<std::string>& texts)
{
	std::vector<size_t> offsets;
	size_t from = 0;
	for (const std::string& wanted : texts)
	{
		// Each search starts behind the previous match, so the texts must appear in order, and
		// after one miss all later ones are npos too.
		size_t at = from == std::string::npos ? std::string::npos : Text().find(wanted, from);
		offsets.push_back(at);
		from = at == std::string::npos ? at : at + wanted.size();
	}
	return offsets;
}
