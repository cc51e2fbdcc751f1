#pragma once
// A small pull reader for the XML parts of an Office workbook: start and end tags with
// their attributes, and text with the five entities and character references decoded.
// No DTDs, no namespaces beyond keeping prefixes in the names. The part is read in
// pieces from its source, so that only the token at hand is held.

#include <functional>
#include <map>
#include <string>

class CXmlReader {
public:
    enum class Token { StartTag, EndTag, Text, End };
    // Fills up to size bytes of buffer and gives how many; 0 at the end of the part.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    // A token (a tag with its attributes, a run of text, a comment) of more than maxToken
    // bytes raises std::length_error.
    CXmlReader(Source source, std::size_t maxToken)
        : m_source(std::move(source)), m_maxToken(maxToken) {}

    // The next token; an empty element ("<a/>") gives a start tag and then an end tag.
    Token Next();
    const std::string& Name() const { return m_name; }  // of the tag, without a prefix
    const std::string& Text() const { return m_text; }
    // An attribute of the current start tag, by its full name ("r:id"); empty when absent.
    std::string Attribute(const std::string& name) const;

private:
    static std::string Decode(const std::string& raw);
    // Reads another piece onto the buffer; false at the end of the part.
    bool More();
    // Holds at least count bytes from m_at when the part has them.
    void Fill(std::size_t count);
    // The position of what at or after from, reading on as needed; npos when the part ends.
    std::size_t Find(const std::string& what, std::size_t from);
    // The position of the '>' that closes the tag at m_at, quotes respected.
    std::size_t TagEnd();
    void ParseTag(std::size_t end, bool closing);

    Source m_source;
    std::size_t m_maxToken;
    bool m_ended = false;
    std::string m_xml;  // the unread rest of the pieces read so far, from m_at
    std::size_t m_at = 0;
    std::string m_name;
    std::string m_text;
    std::map<std::string, std::string> m_attributes;
    bool m_pendingEnd = false;
};
