/*
 * Builds one attribute, either copying its two texts or moving them in.
 */
#include "NXMLAttribute.h"

NXMLAttribute::NXMLAttribute(const NString& name, const NString& value) : Name(name), Value(value) {}

NXMLAttribute::NXMLAttribute(NString&& name, NString&& value)
    : Name(static_cast<NString&&>(name)), Value(static_cast<NString&&>(value))
{
}
