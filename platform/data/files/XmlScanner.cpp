/*
 * Feeds a whole XML document to expat and passes its callbacks on to the functions in XmlEvents,
 * skipping those that are not set.
 */
#include "platform/data/files/XmlScanner.h"

#include <expat.h>

#include <limits>

namespace filetable {
namespace {

// "x:row" becomes "row"; a name without a colon stays whole.
std::string LocalName(const char* name) {
    const std::string_view n(name);
    const auto colon = n.rfind(':');
    return std::string(colon == std::string_view::npos ? n : n.substr(colon + 1));
}

struct Context {
    const XmlEvents* events;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    const auto* ctx = static_cast<Context*>(data);
    if (!ctx->events->start)
        return;
    std::map<std::string, std::string> attributes;
    // expat passes names and values in turn, ended by a null name. Attributes that differ only in
    // prefix share one key, and the later one stays.
    for (int i = 0; attrs[i]; i += 2)
        attributes[LocalName(attrs[i])] = attrs[i + 1];
    ctx->events->start(LocalName(name), attributes);
}

void OnEnd(void* data, const XML_Char* name) {
    const auto* ctx = static_cast<Context*>(data);
    if (ctx->events->end)
        ctx->events->end(LocalName(name));
}

// expat may split one run of text over several calls, so a receiver has to join the pieces. The
// view is valid only during the call.
void OnText(void* data, const XML_Char* text, int length) {
    const auto* ctx = static_cast<Context*>(data);
    if (ctx->events->text)
        ctx->events->text(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

// Events are delivered while parsing, so the handlers may already have seen part of a document
// when this returns false.
bool ScanXml(std::string_view document, const XmlEvents& events, std::string& error) {
    // XML_Parse takes its length as an int.
    if (document.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "XML part too large";
        return false;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    Context ctx{&events};
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    // The final 1 marks the end of the input, which makes an unclosed element an error.
    const bool ok =
        XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    if (!ok)
        error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return ok;
}

}  // namespace filetable
