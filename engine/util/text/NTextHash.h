#pragma once

// Hashes over the bytes of a NUL-terminated text, each byte read as a signed byte,
// with 32-bit wrap-around.

// djb2: h = 5381, then h = h * 33 + c.
int GetTextHashValue(char const* text);

// djb2 with A-Z taken as a-z; the bucket hash of interned names.
int GetCaseInsensitiveTextHashValue(char const* text);

// The ELF (PJW) hash, starting from 0.
int GetTextHashValue_ELF(char const* text);
