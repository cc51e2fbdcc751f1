#include "platform/data/XmlReader.h"

#include <cstdlib>

namespace {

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

CXmlReader::Token CXmlReader::Next() {
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return Token::EndTag;
    }
    for (;;) {
        if (m_at >= m_xml.size())
            return Token::End;
        if (m_xml[m_at] != '<') {
            const auto next = m_xml.find('<', m_at);
            m_text = Decode(m_xml.substr(m_at, next - m_at));
            m_at = next == std::string::npos ? m_xml.size() : next;
            return Token::Text;
        }
        if (m_xml.compare(m_at, 4, "<!--") == 0) {
            const auto end = m_xml.find("-->", m_at);
            m_at = end == std::string::npos ? m_xml.size() : end + 3;
            continue;
        }
        if (m_xml.compare(m_at, 9, "<![CDATA[") == 0) {
            const auto end = m_xml.find("]]>", m_at);
            m_text =
                m_xml.substr(m_at + 9, (end == std::string::npos ? m_xml.size() : end) - m_at - 9);
            m_at = end == std::string::npos ? m_xml.size() : end + 3;
            return Token::Text;
        }
        if (m_xml.compare(m_at, 2, "<?") == 0 || m_xml.compare(m_at, 2, "<!") == 0) {
            const auto end = m_xml.find('>', m_at);
            m_at = end == std::string::npos ? m_xml.size() : end + 1;
            continue;
        }
        break;
    }
    const bool closing = m_xml.compare(m_at, 2, "</") == 0;
    std::size_t i = m_at + (closing ? 2 : 1);
    std::size_t nameEnd = i;
    while (nameEnd < m_xml.size() && !IsSpace(m_xml[nameEnd]) && m_xml[nameEnd] != '>' &&
           m_xml[nameEnd] != '/')
        ++nameEnd;
    m_name = LocalName(m_xml.substr(i, nameEnd - i));
    i = nameEnd;
    m_attributes.clear();
    while (i < m_xml.size() && m_xml[i] != '>') {
        if (m_xml[i] == '/') {
            m_pendingEnd = !closing;
            ++i;
            continue;
        }
        if (IsSpace(m_xml[i])) {
            ++i;
            continue;
        }
        const auto eq = m_xml.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string key = m_xml.substr(i, eq - i);
        while (!key.empty() && IsSpace(key.back()))
            key.pop_back();
        std::size_t q = eq + 1;
        while (q < m_xml.size() && IsSpace(m_xml[q]))
            ++q;
        if (q >= m_xml.size())
            break;
        const char quote = m_xml[q];
        const auto close = m_xml.find(quote, q + 1);
        if (close == std::string::npos)
            break;
        m_attributes[key] = Decode(m_xml.substr(q + 1, close - q - 1));
        i = close + 1;
    }
    m_at = i < m_xml.size() ? i + 1 : m_xml.size();
    return closing ? Token::EndTag : Token::StartTag;
}

std::string CXmlReader::Attribute(const std::string& name) const {
    const auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::string() : it->second;
}
