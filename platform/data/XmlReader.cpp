/*
 * Turns the bytes of an XML source into tokens, one for each call of Next. More appends input to
 * m_xml a piece at a time, and Fill, Find and TagEnd call it when the buffer runs out before they
 * are done. Reading on only appends, so positions in the buffer stay valid until the next call of
 * Next drops the consumed front. Name, Text and Attribute show what the latest tokens left behind,
 * so a caller takes what it needs before it asks for another token.
 */
#include "platform/data/XmlReader.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr std::size_t kPiece = 64 * 1024;

// Values from 0x110000 up append nothing, which also covers a reference too large for strtoul. As
// an example of three bytes, 0x20AC gives 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82
// AC.
void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string LocalName(const std::string& name) {
    const auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Works in one pass and does not look at its own output again, so "&amp;lt;" gives "&lt;" and not
// "<". An unknown entity is kept as written. An ampersand with no semicolon after it ends the
// decoding, and the rest is copied unchanged.
std::string CXmlReader::Decode(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const auto end = raw.find(';', i);
        if (end == std::string::npos) {
            out += raw.substr(i);
            break;
        }
        const std::string entity = raw.substr(i + 1, end - i - 1);
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#')
            AppendUtf8(out, entity[1] == 'x' ? std::strtoul(entity.c_str() + 2, nullptr, 16)
                                             : std::strtoul(entity.c_str() + 1, nullptr, 10));
        else
            out += "&" + entity + ";";
        i = end;
    }
    return out;
}

bool CXmlReader::More() {
    if (m_ended)
        return false;
    // The limit is tested before reading, so the unread input can pass it by one piece at most.
    if (m_xml.size() - m_at > m_maxToken)
        throw std::length_error("an XML token is too long");
    const std::size_t had = m_xml.size();
    m_xml.resize(had + kPiece);
    const std::size_t got = m_source(m_xml.data() + had, kPiece);
    // A short read is not the end: the buffer is cut back to what came, and only a read of 0 bytes
    // sets m_ended, after which the source is not called again.
    m_xml.resize(had + got);
    m_ended = got == 0;
    return !m_ended;
}

void CXmlReader::Fill(std::size_t count) {
    while (m_xml.size() - m_at < count && More()) {
    }
}

std::size_t CXmlReader::Find(const std::string& what, std::size_t from) {
    for (;;) {
        const auto found = m_xml.find(what, from);
        if (found != std::string::npos)
            return found;
        // A match may straddle two pieces, so the search resumes what.size() - 1 bytes before the
        // end: for "-->" the last two bytes are looked at again.
        from = std::max(from, m_xml.size() - std::min(m_xml.size(), what.size() - 1));
        if (!More())
            return std::string::npos;
    }
}

std::size_t CXmlReader::TagEnd() {
    char quote = 0;
    for (std::size_t i = m_at + 1;; ++i) {
        // When More gives true it has added at least one byte, so m_xml[i] exists below.
        if (i >= m_xml.size() && !More())
            return std::string::npos;
        const char c = m_xml[i];
        if (quote && c == quote)
            quote = 0;
        else if (!quote && (c == '"' || c == '\''))
            quote = c;
        else if (!quote && c == '>')
            return i;
    }
}

CXmlReader::Token CXmlReader::Next() {
    // ParseTag sets this for an empty element; m_name is untouched since then, so the end tag
    // reports the same name.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return Token::EndTag;
    }
    // What was read is dropped once it is a piece long, so the buffer holds little more
    // than one token and a piece.
    if (m_at >= kPiece) {
        m_xml.erase(0, m_at);
        m_at = 0;
    }
    for (;;) {
        // Nine bytes is the length of "<![CDATA[", the longest opening compared below. Without
        // them a marker cut by the end of a piece would be taken for an ordinary tag.
        Fill(9);
        if (m_at >= m_xml.size())
            return Token::End;
        if (m_xml[m_at] != '<') {
            const auto next = Find("<", m_at);
            const auto stop = next == std::string::npos ? m_xml.size() : next;
            m_text = Decode(m_xml.substr(m_at, stop - m_at));
            m_at = stop;
            return Token::Text;
        }
        if (m_xml.compare(m_at, 4, "<!--") == 0) {
            const auto end = Find("-->", m_at);
            m_at = end == std::string::npos ? m_xml.size() : end + 3;
            continue;
        }
        if (m_xml.compare(m_at, 9, "<![CDATA[") == 0) {
            const auto end = Find("]]>", m_at);
            const auto stop = end == std::string::npos ? m_xml.size() : end;
            // CDATA is literal and so is not decoded. It makes a token of its own, so text broken
            // by CDATA or a comment reaches the caller as several Text tokens to be joined.
            m_text = m_xml.substr(m_at + 9, stop - m_at - 9);
            m_at = end == std::string::npos ? m_xml.size() : end + 3;
            return Token::Text;
        }
        if (m_xml.compare(m_at, 2, "<?") == 0 || m_xml.compare(m_at, 2, "<!") == 0) {
            const auto end = Find(">", m_at);
            m_at = end == std::string::npos ? m_xml.size() : end + 1;
            continue;
        }
        break;
    }
    const bool closing = m_xml.compare(m_at, 2, "</") == 0;
    const auto end = TagEnd();
    ParseTag(end == std::string::npos ? m_xml.size() : end, closing);
    return closing ? Token::EndTag : Token::StartTag;
}

void CXmlReader::ParseTag(std::size_t end, bool closing) {
    std::size_t i = m_at + (closing ? 2 : 1);
    std::size_t nameEnd = i;
    while (nameEnd < end && !IsSpace(m_xml[nameEnd]) && m_xml[nameEnd] != '/')
        ++nameEnd;
    m_name = LocalName(m_xml.substr(i, nameEnd - i));
    i = nameEnd;
    m_attributes.clear();
    while (i < end) {
        if (m_xml[i] == '/') {
            m_pendingEnd = !closing;
            ++i;
            continue;
        }
        if (IsSpace(m_xml[i])) {
            ++i;
            continue;
        }
        // A name with no '=' before the end of the tag stops the reading of attributes; those
        // already found are kept.
        const auto eq = m_xml.find('=', i);
        if (eq == std::string::npos || eq >= end)
            break;
        std::string key = m_xml.substr(i, eq - i);
        while (!key.empty() && IsSpace(key.back()))
            key.pop_back();
        std::size_t q = eq + 1;
        while (q < end && IsSpace(m_xml[q]))
            ++q;
        if (q >= end)
            break;
        const char quote = m_xml[q];
        const auto close = m_xml.find(quote, q + 1);
        if (close == std::string::npos || close >= end)
            break;
        // A repeated attribute keeps its last value.
        m_attributes[key] = Decode(m_xml.substr(q + 1, close - q - 1));
        i = close + 1;
    }
    m_at = end < m_xml.size() ? end + 1 : m_xml.size();
}

std::string CXmlReader::Attribute(const std::string& name) const {
    const auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::string() : it->second;
}
