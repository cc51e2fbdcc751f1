/*
 * Finds a help command's file name in a fixed table and puts the folder in front of it.
 */
#include "app/workspace/frame/HelpTopics.h"

#include "app/res/Resource.h"
#include "common/ProgramFolder.h"

namespace {

struct HelpTopic {
    int commandId;
    const char* file;
};

// The names are UTF-8, as one of them is not ASCII.
constexpr HelpTopic kHelpTopics[] = {
    {ID_HELP_DESIGN, "design.html"},         {ID_HELP_PRODUCTION, "production.html"},
    {ID_HELP_ASK, "askhelp.html"},           {ID_HELP_NEWS, "news.html"},
    {ID_HELP_UPDATE, "update.html"},         {ID_HELP_DATABASE, "database.html"},
    {ID_HELP_EXTENSIONS, "extensions.html"}, {ID_HELP_DEVICES, "devices.html"},
    {ID_HELP_MANUAL, "说明书.pdf"},          {ID_HELP_ERRORS, "error.html"},
    {ID_HELP_KNOWLEDGE, "knowledge.html"},
};

}  // namespace

CString HelpTopicPath(int commandId) {
    // No separator is added after GetExeFolder, so its result has to end with one. Whether the
    // file exists is not checked.
    for (const HelpTopic& topic : kHelpTopics)
        if (topic.commandId == commandId)
            return GetExeFolder() + "help/" + CString::FromUTF8(topic.file);
    return CString();
}
