#pragma once

class NRTTIBase;

// A 32-bit key naming a registered object. It never keeps the object alive:
// once the object is gone the handle resolves to null. Key 0 is the null handle.
class NHandle
{
public:
	NHandle();
	explicit NHandle(unsigned int key);
	// Copies only the key: the table counts nothing, and they are made by the thousand each step.
	NHandle(const NHandle& other) = default;
	NHandle& operator=(const NHandle& other) = default;
	~NHandle();

	unsigned int GetKey() const { return key; }

	operator NRTTIBase*() const;
	NRTTIBase* operator->() const;

private:
	unsigned int key;
};
