#include "NXMLAttribute.h"

NXMLAttribute::NXMLAttribute(const NString& name, const NString& value) : Name(name), Value(value) {}
