// vmxhost info: a plug-in's interface version, toolbar text, description and toolbar picture.
#include "Command.h"
#include "Plugin.h"
#include "PluginName.h"

#include "gdi/Bitmap.h"
#include "gdi/BitmapFile.h"

#include <cerrno>
#include <cstdio>

VMX_HOST_COMMAND(RunInfo, "info", "PLUGIN [--bitmap FILE.png|FILE.bmp]",
                 "show a plug-in's version, texts and toolbar picture; PLUGIN is a name of the plug-in folder "
                 "(such as Zurozev) or a path; --bitmap writes the picture",
                 {"--bitmap", "FILE"})
{
    if (args.words.size() > 1)
        return vmxhost::UsageError("info", "unexpected \"" + args.words[1] + "\"");
    if (args.words.empty())
        return vmxhost::UsageError("info", "which plug-in?");
    const std::string& pluginPath = args.words[0];
    const std::string bitmapPath = args.Value("--bitmap");

    std::string error;
    const std::string file = vmxhost::PluginFileOf(pluginPath, error);
    auto plugin = file.empty() ? nullptr : vmxhost::Plugin::Load(file, error);
    if (!plugin)
        return vmxhost::Fail(error);
    vmxhost::ObjectPtr object = plugin->CreateObject();
    if (!object)
        return vmxhost::Fail(pluginPath + ": the plug-in could not create an object");

    std::printf("plug-in: %s\n", plugin->Path().c_str());
    std::printf("interface version: %d\n", object->GetVersion());
    std::printf("toolbar text: %s\n", plugin->ToolbarText().ToUtf8().c_str());
    std::printf("description: %s\n", plugin->Description().ToUtf8().c_str());

    CBitmap picture;
    picture.Attach(plugin->ToolbarBitmap());
    BITMAP info{};
    if (!picture.GetSafeHandle() || !picture.GetBitmap(&info)) {
        std::printf("toolbar picture: none\n");
        return bitmapPath.empty() ? 0 : vmxhost::Fail(pluginPath + " has no toolbar picture to write");
    }
    std::printf("toolbar picture: %d x %d\n", int(info.bmWidth), int(info.bmHeight));
    if (!bitmapPath.empty()) {
        errno = 0;
        if (!VmxSaveBitmap(picture, CString::FromUtf8(bitmapPath)))
            return vmxhost::Fail("cannot write " + bitmapPath + ": " + vmxhost::SystemReason(errno));
        std::printf("written: %s\n", bitmapPath.c_str());
    }
    return 0;
}
