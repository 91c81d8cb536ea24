#pragma once

#include <cstdint>

// Base64 with the standard alphabet and "=" padding. Results are new[] buffers with a NUL after
// the counted bytes, freed by the caller with delete[].
bool Base64Encode(const unsigned char* data, uint32_t length, unsigned char*& text, uint32_t& textLength);

// Characters outside the alphabet count as zero bits; padding, or a last group cut short, shortens
// the result to the bytes its characters carry.
bool Base64Decode(const unsigned char* text, uint32_t length, unsigned char*& data, uint32_t& dataLength);
