#pragma once
// A streaming reader of the XML parts of workbooks: elements by local name (namespace
// prefixes dropped), their attributes and text. Malformed XML is an error, not a guess.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace filetable {

struct XmlEvents {
    std::function<void(const std::string& element,
                       const std::map<std::string, std::string>& attributes)>
        start;
    std::function<void(const std::string& element)> end;
    std::function<void(std::string_view text)> text;
};

// False, with the parser's message in error, when the document is not well-formed.
bool ScanXml(std::string_view document, const XmlEvents& events, std::string& error);

}  // namespace filetable
