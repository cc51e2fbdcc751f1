#pragma once
// A small pull reader for the XML parts of an Office workbook: start and end tags with
// their attributes, and text with the five entities and character references decoded.
// No DTDs, no namespaces beyond keeping prefixes in the names.

#include <map>
#include <string>

class CXmlReader {
public:
    enum class Token { StartTag, EndTag, Text, End };

    explicit CXmlReader(std::string xml) : m_xml(std::move(xml)) {}

    // The next token; an empty element ("<a/>") gives a start tag and then an end tag.
    Token Next();
    const std::string& Name() const { return m_name; }  // of the tag, without a prefix
    const std::string& Text() const { return m_text; }
    // An attribute of the current start tag, by its full name ("r:id"); empty when absent.
    std::string Attribute(const std::string& name) const;

private:
    static std::string Decode(const std::string& raw);

    std::string m_xml;
    std::size_t m_at = 0;
    std::string m_name;
    std::string m_text;
    std::map<std::string, std::string> m_attributes;
    bool m_pendingEnd = false;
};
