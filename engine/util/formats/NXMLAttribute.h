#pragma once

#include "NString.h"
#include "NBlockArenaObject.h"

// One attribute of an XML element, as written.
class NXMLAttribute : public NBlockArenaObject
{
public:
	NString Name;
	NString Value;

	NXMLAttribute() = default;
	NXMLAttribute(const NString& name, const NString& value);
	NXMLAttribute(NString&& name, NString&& value);
};
