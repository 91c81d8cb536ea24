#include "NSerialResource.h"

NSerialResource* NSerialResource::Instance = nullptr;

NSerialResource::~NSerialResource()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}
