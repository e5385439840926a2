#include "plugins/certificate/PicDocument.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace plugins::certificate {

namespace {

// Reading fails by throwing this within the reader only.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr std::array<const char*, 6> kTypeNames{"CX", "PX", "ID", "IE", "AR", "DC"};
constexpr std::array<std::uint32_t, 6> kTypeBits{APL_KIND_COMMAND, APL_KIND_PANE, APL_KIND_DECODER,
                                                 APL_KIND_ENCODER, APL_KIND_ARCHIVE, APL_KIND_CAMERA};
constexpr std::array<const char*, 6> kAreaNames{"ACQUIRE", "MANAGE", "EDIT", "PRINT", "CREATE", "SHARE"};

class Reader {
public:
    explicit Reader(const std::string& text) : m_text(text) {}

    std::size_t Position() const { return m_position; }

    void SkipSpace()
    {
        for (;;) {
            while (m_position < m_text.size() && static_cast<unsigned char>(m_text[m_position]) <= 0x20)
                ++m_position;
            if (At("<!--")) {
                const std::size_t end = m_text.find("-->", m_position + 4);
                m_position = end == std::string::npos ? m_text.size() : end + 3;
            } else if (At("<?") || (At("<!") && !At("<![CDATA["))) {
                const std::size_t end = m_text.find('>', m_position);
                m_position = end == std::string::npos ? m_text.size() : end + 1;
            } else {
                return;
            }
        }
    }

    bool At(const char* literal) const { return m_text.compare(m_position, std::strlen(literal), literal) == 0; }

    void Expect(const std::string& literal)
    {
        if (m_text.compare(m_position, literal.size(), literal) != 0)
            throw ReadError("expected " + literal);
        m_position += literal.size();
    }

    void Start(const std::string& name)
    {
        SkipSpace();
        Expect("<" + name);
    }

    bool OptionalStart(const std::string& name)
    {
        SkipSpace();
        const std::string tag = "<" + name;
        if (m_text.compare(m_position, tag.size(), tag) != 0)
            return false;
        const std::size_t after = m_position + tag.size();
        if (after < m_text.size()) {
            const auto next = static_cast<unsigned char>(m_text[after]);
            if (!(next <= 0x20 || next == '/' || next == '<' || next == '>' || next >= 0x80))
                return false;
        }
        m_position = after;
        return true;
    }

    void CloseStart()
    {
        SkipSpace();
        Expect(">");
    }

    void End(const std::string& name)
    {
        SkipSpace();
        Expect("</" + name + ">");
    }

    std::string Attribute(const std::string& name)
    {
        SkipSpace();
        Expect(name + "=");
        if (m_position >= m_text.size() || (m_text[m_position] != '"' && m_text[m_position] != '\''))
            throw ReadError("expected a quote");
        const char quote = m_text[m_position++];
        const std::size_t end = m_text.find(quote, m_position);
        if (end == std::string::npos)
            throw ReadError("unterminated attribute");
        std::string value = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        return value;
    }

    std::optional<std::string> Text(bool skipLeading)
    {
        if (skipLeading)
            while (m_position < m_text.size() && static_cast<unsigned char>(m_text[m_position]) <= 0x20)
                ++m_position;
        std::string text;
        while (m_position < m_text.size()) {
            if (At("<![CDATA[")) {
                const std::size_t end = m_text.find("]]>", m_position + 9);
                if (end == std::string::npos)
                    throw ReadError("unterminated CDATA");
                text += m_text.substr(m_position + 9, end - m_position - 9);
                m_position = end + 3;
                continue;
            }
            const char c = m_text[m_position];
            if (c == '<')
                break;
            if (c == '&') {
                text += Entity();
                continue;
            }
            text += c;
            ++m_position;
        }
        return text.empty() ? std::nullopt : std::optional(text);
    }

    std::int64_t Integer(bool skipLeading)
    {
        if (skipLeading)
            SkipSpace();
        bool negative = false;
        if (m_position < m_text.size() && (m_text[m_position] == '+' || m_text[m_position] == '-'))
            negative = m_text[m_position++] == '-';
        std::int64_t value = 0;
        while (m_position < m_text.size() && m_text[m_position] >= '0' && m_text[m_position] <= '9')
            value = value * 10 + (m_text[m_position++] - '0');
        return negative ? -value : value;
    }

    bool Boolean()
    {
        static const char* const kTrue[] = {"TRUE", "True", "true", "YES", "yes", "ON", "On", "on",
                                            "YE", "ye", "Y", "y", "1"};
        static const char* const kFalse[] = {"FALSE", "False", "false", "OFF", "Off", "off",
                                             "NO", "no", "N", "n", "0"};
        for (const char* spelling : kTrue)
            if (At(spelling)) {
                m_position += std::strlen(spelling);
                return true;
            }
        for (const char* spelling : kFalse)
            if (At(spelling)) {
                m_position += std::strlen(spelling);
                return false;
            }
        throw ReadError("expected a boolean");
    }

    // A leaf whose start tag allows no space before its ">".
    template <class Read>
    auto Leaf(const std::string& name, Read&& read)
    {
        Start(name);
        Expect(">");
        auto value = read();
        End(name);
        return value;
    }

private:
    char Entity()
    {
        static const std::pair<const char*, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
        for (const auto& [entity, character] : kEntities) {
            if (At(entity)) {
                m_position += std::strlen(entity);
                return character;
            }
        }
        throw ReadError("unknown entity");
    }

    const std::string& m_text;
    std::size_t m_position = 0;
};

std::string Escape(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Inline(const char* name, const std::string& content)
{
    return std::string("<") + name + ">" + content + "</" + name + ">";
}

std::string Boolean(bool value)
{
    return value ? "TRUE" : "FALSE";
}

void ReadGeneration(Reader& reader, PicDocument& document)
{
    reader.Start("GENERATION");
    reader.CloseStart();
    document.creator = reader.Leaf("CREATOR", [&] { return reader.Text(false); });
    reader.Start("PDATE");
    reader.CloseStart();
    document.year = static_cast<std::int32_t>(reader.Leaf("YEAR", [&] { return reader.Integer(true); }));
    document.month = static_cast<std::int32_t>(reader.Leaf("MONTH", [&] { return reader.Integer(true); }));
    document.day = static_cast<std::int32_t>(reader.Leaf("DAY", [&] { return reader.Integer(true); }));
    reader.End("PDATE");
    if (reader.OptionalStart("COMMENT")) {
        reader.Expect(">");
        document.comment = reader.Text(false);
        reader.End("COMMENT");
    }
    reader.End("GENERATION");
}

std::optional<std::string> OptionalContact(Reader& reader, const char* name)
{
    if (!reader.OptionalStart(name))
        return std::nullopt;
    reader.Expect(">");
    std::optional<std::string> text = reader.Text(false);
    reader.End(name);
    return text;
}

void ReadDeveloper(Reader& reader, PicDocument& document)
{
    reader.Start("DEVELOPER");
    reader.CloseStart();
    reader.Start("NAME");
    reader.CloseStart();
    document.developerName = reader.Text(true);
    reader.End("NAME");
    if (reader.OptionalStart("SUPPORT")) {
        document.support.emplace();
        reader.SkipSpace();
        if (reader.At("/>")) {
            reader.Expect("/>");
        } else {
            reader.Expect(">");
            document.support->url = OptionalContact(reader, "URL");
            document.support->email = OptionalContact(reader, "EMAIL");
            document.support->phone = OptionalContact(reader, "PHONE");
            reader.End("SUPPORT");
        }
    }
    reader.End("DEVELOPER");
}

void ReadPlugIn(Reader& reader, PicDocument& document)
{
    reader.Start("PLUGIN");
    reader.CloseStart();
    if (reader.OptionalStart("NAME")) {
        reader.CloseStart();
        document.plugInName = reader.Text(true);
        reader.End("NAME");
    }
    reader.Start("TYPES");
    reader.CloseStart();
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (reader.Leaf(kTypeNames[i], [&] { return reader.Boolean(); }))
            document.types |= kTypeBits[i];
    reader.End("TYPES");
    if (reader.OptionalStart("CATEGORIES")) {
        reader.CloseStart();
        document.categories.emplace();
        for (;;) {
            reader.SkipSpace();
            if (!reader.At("<CATEGORY"))
                break;
            reader.Expect("<CATEGORY");
            PicCategory category;
            category.name = reader.Attribute("NAME");
            reader.CloseStart();
            for (std::size_t i = 0; i < kAreaNames.size(); ++i)
                if (reader.Leaf(kAreaNames[i], [&] { return reader.Boolean(); }))
                    category.areas |= 1u << i;
            reader.End("CATEGORY");
            document.categories->push_back(std::move(category));
        }
        if (document.categories->empty())
            throw ReadError("CATEGORIES without CATEGORY");
        reader.End("CATEGORIES");
    }
    if (reader.OptionalStart("HASH")) {
        reader.CloseStart();
        PicHash hash;
        hash.bytesHashed = reader.Leaf("BYTESHASHED", [&] { return reader.Integer(false); });
        reader.Start("VALUE");
        hash.type = reader.Attribute("TYPE");
        reader.CloseStart();
        hash.value = reader.Text(true);
        reader.End("VALUE");
        reader.End("HASH");
        document.hash = std::move(hash);
    }
    reader.End("PLUGIN");
}

} // namespace

std::optional<PicDocument> PicDocument::Read(const std::string& text, std::string* error)
{
    Reader reader(text);
    PicDocument document;
    try {
        reader.Start("QELPIC");
        document.version = reader.Attribute("VERSION");
        reader.CloseStart();
        ReadGeneration(reader, document);
        ReadDeveloper(reader, document);
        ReadPlugIn(reader, document);
        reader.Start("CERTIFICATION");
        reader.CloseStart();
        document.certification = reader.Text(true);
        reader.End("CERTIFICATION");
        reader.End("QELPIC");
    } catch (const ReadError& failure) {
        if (error)
            *error = std::string(failure.what()) + " at byte " + std::to_string(reader.Position());
        return std::nullopt;
    }
    return document;
}

std::string PicDocument::Write() const
{
    std::string out = "<QELPIC VERSION=\"" + version + "\">";
    out += "<GENERATION>" + Inline("CREATOR", Escape(creator.value_or(""))) + "<PDATE>" +
           "<YEAR>" + std::to_string(year) + "</YEAR>\n<MONTH>" + std::to_string(month) + "</MONTH>\n<DAY>" +
           std::to_string(day) + "</DAY>\n</PDATE>\n";
    if (comment)
        out += Inline("COMMENT", Escape(*comment));
    out += "</GENERATION>\n<DEVELOPER><NAME>" + Escape(developerName.value_or("")) + "</NAME>\n";
    if (support) {
        out += "<SUPPORT>";
        if (support->url)
            out += Inline("URL", Escape(*support->url));
        if (support->email)
            out += Inline("EMAIL", Escape(*support->email));
        if (support->phone)
            out += Inline("PHONE", Escape(*support->phone));
        out += "</SUPPORT>\n";
    }
    out += "</DEVELOPER>\n<PLUGIN>";
    if (plugInName)
        out += "<NAME>" + Escape(*plugInName) + "</NAME>\n";
    out += "<TYPES>";
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        out += Inline(kTypeNames[i], Boolean(types & kTypeBits[i]));
    out += "</TYPES>\n";
    if (categories) {
        out += "<CATEGORIES>";
        for (const PicCategory& category : *categories) {
            out += "<CATEGORY NAME=\"" + category.name + "\">";
            for (std::size_t i = 0; i < kAreaNames.size(); ++i)
                out += Inline(kAreaNames[i], Boolean(category.areas & (1u << i)));
            out += "</CATEGORY>\n";
        }
        out += "</CATEGORIES>";
    }
    if (hash)
        out += "<HASH>" + Inline("BYTESHASHED", std::to_string(hash->bytesHashed)) + "<VALUE TYPE=\"" + hash->type +
               "\">" + Escape(hash->value.value_or("")) + "</VALUE>\n</HASH>\n";
    out += "</PLUGIN>\n<CERTIFICATION>" + Escape(certification.value_or("")) + "</CERTIFICATION>\n</QELPIC>\n";
    return out;
}

} // namespace plugins::certificate
