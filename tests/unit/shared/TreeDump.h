// An element tree as one line, for comparing parsed documents in the XML and JSON tests.
#pragma once
#include "XmlDocument.h"

#include <string>

namespace vmxtest {

// Name, "value" when there is one, [attributes] sorted by key and (children) in order.
std::string Dump(const CXmlElement& element);

} // namespace vmxtest
