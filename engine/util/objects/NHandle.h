#pragma once

class NRTTIBase;

// A 32-bit key naming a registered object. It never keeps the object alive:
// once the object is gone the handle resolves to null. Key 0 is the null handle.
class NHandle
{
public:
	NHandle();
	explicit NHandle(unsigned int key);
	NHandle(const NHandle& other);
	NHandle& operator=(const NHandle& other);
	~NHandle();

	unsigned int GetKey() const { return key; }

	operator NRTTIBase*() const;
	NRTTIBase* operator->() const;

private:
	unsigned int key;
};
