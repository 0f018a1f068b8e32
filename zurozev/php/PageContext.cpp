#include "php/PageContext.h"

#include "IconSvg.h"
#include "VellumoSettings.h"
#include "php/PageEncoding.h"

namespace zurozev::php {

PageContext::PageContext(const CVellumoSettings& s)
    : settings(s), codePage(PageCodePage(s.m_strCharset)), mysql(s.m_nDatabaseType == 1), banning(s.m_bIpBanning != 0),
      iconSvg(BuildIconSVG(s.m_strIconLibrary, s.m_strFontLibraryFolder, s.m_strFontAwesomeFolder, s.m_strIcon))
{
}

} // namespace zurozev::php
