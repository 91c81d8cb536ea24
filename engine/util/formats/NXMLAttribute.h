#pragma once

#include "NString.h"
#include "NXMLArenaObject.h"

// One attribute of an XML element, as written.
class NXMLAttribute : public NXMLArenaObject
{
public:
	NString Name;
	NString Value;

	NXMLAttribute() = default;
	NXMLAttribute(const NString& name, const NString& value);
	NXMLAttribute(NString&& name, NString&& value);
};
