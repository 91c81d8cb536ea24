#pragma once

#include "NString.h"

// One attribute of an XML element, as written.
class NXMLAttribute
{
public:
	NString Name;
	NString Value;

	NXMLAttribute() = default;
	NXMLAttribute(const NString& name, const NString& value);
};
