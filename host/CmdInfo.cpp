// vmxhost info: a plug-in's interface version, toolbar text, description and toolbar picture.
#include "Command.h"
#include "Plugin.h"

#include "gdi/Bitmap.h"
#include "gdi/BitmapFile.h"

#include <cstdio>

VMX_HOST_COMMAND(RunInfo, "info", "PLUGIN [--bitmap FILE.png|FILE.bmp]",
                 "show a plug-in's version, texts and toolbar picture; --bitmap writes the picture")
{
    std::string pluginPath, bitmapPath;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--bitmap" && i + 1 < args.size())
            bitmapPath = args[++i];
        else if (args[i].rfind("--", 0) == 0 || !pluginPath.empty())
            return vmxhost::UsageError("info", "unexpected \"" + args[i] + "\"");
        else
            pluginPath = args[i];
    }
    if (pluginPath.empty())
        return vmxhost::UsageError("info", "which plug-in?");

    std::string error;
    auto plugin = vmxhost::Plugin::Load(pluginPath, error);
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
        if (!VmxSaveBitmap(picture, CString::FromUtf8(bitmapPath)))
            return vmxhost::Fail("cannot write " + bitmapPath);
        std::printf("written: %s\n", bitmapPath.c_str());
    }
    return 0;
}
