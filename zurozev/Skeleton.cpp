// The parts of the review plug-in that every plug-in has alike: the empty host
// operations, the icon-font and publish-folder members and the five plain exports,
// defined once in shared/skeleton/.
#include "PluginTexts.h"
#include "ResourceIds.h"
#include "VellumoExtension.h"

#include "skeleton/Exports.h"
#include "skeleton/HostSlots.h"
#include "skeleton/IconMembers.h"
#include "skeleton/PublishFolderMembers.h"
