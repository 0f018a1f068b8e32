// The search of the host's site structure for the page being designed.
#include "VellumoExtension.h"
#include "XmlDocument.h"

CXmlElement* CVellumoExtension::FindCurrentPage(CXmlElement* element)
{
    return FindCurrentPageElement(m_xmlSiteStructure, element);
}
