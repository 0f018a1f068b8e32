// The review plug-in's search of the host's site structure (the results plug-in keeps none).
#if VMX_PLUGIN_ZUROZEV
#include "VellumoExtension.h"
#include "XmlDocument.h"

CXmlElement* CVellumoExtension::FindCurrentPage(CXmlElement* element)
{
    return FindCurrentPageElement(m_xmlSiteStructure, element);
}
#endif
