#pragma once

// The save store: the saved state of entities by identifier. Nothing is kept in it yet; it
// exists so that shut-down releases it in its place.
class NSerialResource
{
public:
	NSerialResource() = default;
	~NSerialResource();
	NSerialResource(const NSerialResource&) = delete;
	NSerialResource& operator=(const NSerialResource&) = delete;

	static NSerialResource* Instance;
};
