// Reads HTML the way Qt's rich-text reader does, measuring what makes its
// layout slow: nesting, table weight, paragraph length, and the count of the
// things Qt pays for one by one (anchors, links, character formats, blocks).
#include "doccheck/documentpolicy.h"

#include "doccheck/htmltext.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace orvel::doc {

namespace {

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool asciiSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}


enum class Tag : std::uint8_t {
    Other,    // any element Qt may nest
    Wild,     // a name Qt may read differently (entities, non-ASCII): counts as anything
    Void,     // img, hr, br, meta: never has children
    Table,
    Tr,
    Td,       // td, th
    Section,  // thead, tbody, tfoot
    P,
    Li,
    Block,    // other nesting containers: ul, ol, dl, blockquote, div, pre, center
    Hidden,   // head, title, style, script: content not shown
};

struct NameInfo {
    Tag tag;
    bool inlineElement;     // Qt lets a new paragraph skip over it
    bool paragraphBoundary; // starting or ending it starts a new block
};

NameInfo classify(std::string_view name)
{
    if (name.empty())
        return {Tag::Other, false, false};
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&' || c >= 0x80)
            return {Tag::Wild, false, false};
    }
    struct Entry {
        std::string_view name;
        NameInfo info;
    };
    static constexpr std::array<Entry, 52> kNames{{
        {"img", {Tag::Void, true, false}},       {"br", {Tag::Void, true, false}},
        {"hr", {Tag::Void, false, true}},        {"meta", {Tag::Void, false, false}},
        {"table", {Tag::Table, false, true}},    {"tr", {Tag::Tr, false, true}},
        {"td", {Tag::Td, false, true}},          {"th", {Tag::Td, false, true}},
        {"thead", {Tag::Section, false, true}},  {"tbody", {Tag::Section, false, true}},
        {"tfoot", {Tag::Section, false, true}},  {"p", {Tag::P, false, true}},
        {"li", {Tag::Li, false, true}},          {"ul", {Tag::Block, false, true}},
        {"ol", {Tag::Block, false, true}},       {"dl", {Tag::Block, false, true}},
        {"blockquote", {Tag::Block, false, true}}, {"div", {Tag::Block, false, true}},
        {"pre", {Tag::Block, false, true}},      {"center", {Tag::Block, false, true}},
        {"head", {Tag::Hidden, false, false}},   {"title", {Tag::Hidden, false, false}},
        {"style", {Tag::Hidden, false, false}},  {"script", {Tag::Hidden, false, false}},
        {"h1", {Tag::Other, false, true}},       {"h2", {Tag::Other, false, true}},
        {"h3", {Tag::Other, false, true}},       {"h4", {Tag::Other, false, true}},
        {"h5", {Tag::Other, false, true}},       {"h6", {Tag::Other, false, true}},
        {"dt", {Tag::Other, false, true}},       {"dd", {Tag::Other, false, true}},
        {"caption", {Tag::Other, false, true}},  {"address", {Tag::Other, false, true}},
        {"body", {Tag::Other, false, true}},     {"html", {Tag::Other, false, true}},
        {"a", {Tag::Other, true, false}},        {"b", {Tag::Other, true, false}},
        {"i", {Tag::Other, true, false}},        {"u", {Tag::Other, true, false}},
        {"s", {Tag::Other, true, false}},        {"em", {Tag::Other, true, false}},
        {"strong", {Tag::Other, true, false}},   {"span", {Tag::Other, true, false}},
        {"font", {Tag::Other, true, false}},     {"small", {Tag::Other, true, false}},
        {"big", {Tag::Other, true, false}},      {"sub", {Tag::Other, true, false}},
        {"sup", {Tag::Other, true, false}},      {"code", {Tag::Other, true, false}},
        {"tt", {Tag::Other, true, false}},       {"nobr", {Tag::Other, true, false}},
    }};
    for (const Entry &e : kNames)
        if (e.name == name)
            return e.info;
    return {Tag::Other, false, false};
}

struct Element {
    std::string name; // lower-case, as the close tag must spell it
    Tag tag;
    bool inlineElement;
};

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

class Scanner {
public:
    Scanner(std::string_view text, const Limits &limits, HtmlScan &out) : s_(text), limits_(limits), out_(out) {}

    void run()
    {
        while (pos_ < s_.size() && out_.problem == HtmlProblem::None) {
            const char c = s_[pos_];
            if (c == '<') {
                endText();
                ++pos_;
                parseTag();
            } else {
                const std::size_t start = pos_;
                const std::uint32_t cp = decodeAt(s_, pos_);
                text(cp, start);
            }
        }
        endText();
        flushStyle();
        if (out_.problem == HtmlProblem::None)
            fail(checkStyleWork(out_.styleRules, out_.elements, limits_));
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }
    bool has(char c, std::size_t ahead = 0) const { return pos_ + ahead < s_.size() && s_[pos_ + ahead] == c; }

    std::uint32_t peek() const
    {
        std::size_t p = pos_;
        return decodeAt(s_, p);
    }

    void eatSpace()
    {
        while (!atEnd()) {
            std::size_t p = pos_;
            const std::uint32_t c = decodeAt(s_, p);
            if (!isSpace(c) || c == 0x2029)
                break;
            pos_ = p;
        }
    }

    // An entity after '&' as Qt reads one: up to ';' within a few characters,
    // no white space. Never contains a quote or '>', so it only matters for
    // the text of a word; the word keeps the raw form and is treated as
    // possibly anything wherever that matters.
    void skipEntity(std::string &word)
    {
        const std::size_t recover = pos_;
        std::size_t count = 0;
        while (!atEnd()) {
            std::size_t p = pos_;
            const std::uint32_t c = decodeAt(s_, p);
            pos_ = p;
            ++count;
            if (isSpace(c) || count > 9)
                break;
            if (c == ';') {
                if (count > 1 && entityResolves(s_.substr(recover, pos_ - recover - 1))) {
                    word += '&';
                    word.append(s_.substr(recover, pos_ - recover));
                    return;
                }
                break;
            }
        }
        pos_ = recover;
        word += '&';
    }

    // Whether Qt would turn the name into a character. Unknown names are
    // taken as resolving: that keeps the '&' in the word, which marks it as
    // possibly anything.
    static bool entityResolves(std::string_view name)
    {
        return !name.empty();
    }

    // One word as Qt reads it: quoted (double quotes, or single quotes that a
    // backslash before them does not end), or up to '>', "/>", '<', '=' or
    // white space.
    std::string parseWord()
    {
        std::string word;
        if (has('"')) {
            ++pos_;
            while (!atEnd()) {
                const char c = s_[pos_++];
                if (c == '"')
                    break;
                if (c == '&')
                    skipEntity(word);
                else
                    word += c;
            }
        } else if (has('\'')) {
            ++pos_;
            while (!atEnd()) {
                const char c = s_[pos_++];
                if (c == '\'' && s_[pos_ - 2] != '\\')
                    break;
                word += c;
            }
        } else {
            while (!atEnd()) {
                const std::size_t start = pos_;
                std::size_t p = pos_;
                const std::uint32_t c = decodeAt(s_, p);
                if (c == '>' || (c == '/' && p < s_.size() && s_[p] == '>') || c == '<' || c == '=' || isSpace(c))
                    break;
                pos_ = p;
                if (c == '&')
                    skipEntity(word);
                else
                    word.append(s_.substr(start, p - start));
            }
        }
        return word;
    }

    struct Attribute {
        std::string key;
        std::string value;
    };

    std::vector<Attribute> parseAttributes()
    {
        std::vector<Attribute> attrs;
        while (!atEnd()) {
            eatSpace();
            if (has('>') || has('/'))
                break;
            std::string key = lowerAscii(parseWord());
            std::string value = "1";
            if (key.empty())
                break;
            eatSpace();
            if (has('=')) {
                ++pos_;
                eatSpace();
                value = parseWord();
            }
            if (value.empty())
                continue;
            if (attrs.size() < 64)
                attrs.push_back({std::move(key), std::move(value)});
        }
        return attrs;
    }

    void parseTag()
    {
        eatSpace();
        if (has('!')) {
            ++pos_;
            if (has('-') && has('-', 1)) {
                pos_ += 2;
                const std::size_t end = s_.find("-->", pos_);
                pos_ = end == std::string_view::npos ? s_.size() : end + 3;
            } else {
                while (!atEnd() && s_[pos_++] != '>') {
                }
            }
            return;
        }
        if (has('/')) {
            parseCloseTag();
            return;
        }

        const std::string name = lowerAscii(parseWord());
        std::vector<Attribute> attrs;
        if (!atEnd() && isSpace(peek()))
            attrs = parseAttributes();
        bool closed = false;
        while (!atEnd() && s_[pos_] != '>') {
            if (s_[pos_] == '/')
                closed = true;
            ++pos_;
        }
        if (!atEnd())
            ++pos_;
        openElement(name, attrs, closed);
    }

    void parseCloseTag()
    {
        ++pos_;
        std::string name = lowerAscii(parseWord());
        while (!atEnd() && s_[pos_++] != '>') {
        }
        // Qt trims the name; a name that is not plain ASCII may read
        // differently there, so it closes nothing here.
        while (!name.empty() && asciiSpace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        while (!name.empty() && asciiSpace(static_cast<unsigned char>(name.front())))
            name.erase(name.begin());
        if (name.empty() || classify(name).tag == Tag::Wild)
            return;
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].tag == Tag::Wild)
                return;
            if (stack_[i].name == name) {
                const bool boundary = classify(name).paragraphBoundary;
                stack_.resize(i);
                recount();
                if (boundary)
                    newParagraph();
                return;
            }
        }
    }

    // Index just above the nearest open element of one of the given kinds,
    // stopping at an element that might be anything.
    std::size_t parentFor(std::initializer_list<Tag> allowed) const
    {
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].tag == Tag::Wild)
                return i + 1;
            if (std::find(allowed.begin(), allowed.end(), stack_[i].tag) != allowed.end())
                return i + 1;
        }
        return 0;
    }

    bool hasOpen(Tag tag) const
    {
        return std::any_of(stack_.begin(), stack_.end(), [tag](const Element &e) { return e.tag == tag; });
    }

    void openElement(const std::string &name, const std::vector<Attribute> &attrs, bool closed)
    {
        if (name.empty())
            return; // Qt treats an element without a name like text
        const NameInfo info = classify(name);

        const bool wild = info.tag == Tag::Wild;
        bool styleSheet = false;
        for (const Attribute &a : attrs)
            styleSheet = styleSheet || (a.key == "type" && a.value == "text/css");
        for (const Attribute &a : attrs) {
            if (((a.key == "src" || a.key == "source") && (name == "img" || wild)) || a.key == "background")
                addResource(a.value, ResourceKind::Picture);
            else if (a.key == "href" && ((name == "link" && styleSheet) || wild))
                addResource(a.value, wild && !styleSheet ? ResourceKind::Picture : ResourceKind::StyleSheet);
            countAttribute(name, wild, a);
        }
        ++out_.elements;
        if (name == "img" || wild)
            addPicture();
        if (name == "img")
            markVisible();
        if (name == "br")
            run_ = 0; // a line break always breaks the line
        if (info.paragraphBoundary || wild || name == "br")
            addBlock();

        // Where Qt puts the new element.
        if (info.tag == Tag::Td && !hasOpen(Tag::Tr)) {
            push({"table", Tag::Table, false});
            push({"tr", Tag::Tr, false});
            out_.elements += 2;
        } else if (info.tag == Tag::Tr && !hasOpen(Tag::Table)) {
            push({"table", Tag::Table, false});
            ++out_.elements;
        }
        if (out_.problem != HtmlProblem::None)
            return;
        if (info.tag == Tag::P) {
            std::size_t i = stack_.size();
            while (i > 0 && stack_[i - 1].inlineElement)
                --i;
            if (i > 0 && stack_[i - 1].tag == Tag::P)
                stack_.resize(i);
        }
        if ((info.tag == Tag::P || info.tag == Tag::Li) && !stack_.empty() && stack_.back().tag == info.tag)
            stack_.pop_back();
        if (info.tag == Tag::Td)
            stack_.resize(parentFor({Tag::Tr}));
        else if (info.tag == Tag::Tr)
            stack_.resize(parentFor({Tag::Table, Tag::Section}));
        recount();
        if (info.paragraphBoundary)
            newParagraph();

        if (info.tag == Tag::Void || closed) {
            // No children; still one more thing to lay out in its table.
            addTableCost(tables_ + (info.tag == Tag::Table || info.tag == Tag::Wild ? 1 : 0));
            return;
        }
        push({name, info.tag, info.inlineElement});
    }

    void push(Element e)
    {
        stack_.push_back(std::move(e));
        recount();
        addTableCost(tables_);
    }

    // Depth figures of the open elements, checked against the limits.
    void recount()
    {
        int blocks = 0;
        int tables = 0;
        int hidden = 0;
        bool pre = false;
        bool style = false;
        for (const Element &e : stack_) {
            if (e.name == "style")
                style = true;
            if (e.tag == Tag::Table || e.tag == Tag::Wild)
                ++tables;
            if (e.tag == Tag::Table || e.tag == Tag::Block || e.tag == Tag::Wild)
                ++blocks;
            if (e.tag == Tag::Hidden)
                ++hidden;
            if (e.name == "pre" || e.tag == Tag::Wild)
                pre = true;
        }
        pre_ = pre;
        if (inStyle_ && !style)
            flushStyle();
        inStyle_ = style;
        if (tables == 0)
            tableCost_ = 0;
        tables_ = tables;
        hidden_ = hidden > 0;
        const int depth = static_cast<int>(stack_.size());
        out_.depth = std::max(out_.depth, depth);
        out_.blockDepth = std::max(out_.blockDepth, blocks);
        out_.tableDepth = std::max(out_.tableDepth, tables);
        if (depth > limits_.maxDepth)
            fail(HtmlProblem::TooDeep);
        else if (tables > limits_.maxTableDepth)
            fail(HtmlProblem::TablesTooDeep);
        else if (blocks > limits_.maxBlockDepth)
            fail(HtmlProblem::BlocksTooDeep);
    }

    void addTableCost(int tables)
    {
        if (tables <= 0 || out_.problem != HtmlProblem::None)
            return;
        const int shift = std::min(tables - 1, 40);
        tableCost_ += std::uint64_t{1} << shift;
        out_.tableCost = std::max(out_.tableCost, tableCost_);
        if (tableCost_ > limits_.maxTableCost)
            fail(HtmlProblem::TableTooLarge);
    }

    void text(std::uint32_t cp, std::size_t start)
    {
        if (inStyle_)
            styleText_.append(s_.substr(start, pos_ - start));
        if (cp == '&')
            cp = entityAt(start);
        if (isSpace(cp)) {
            if (pre_ && !hidden_ && (cp == '\n' || cp == 0x2028 || cp == 0x2029))
                addBlock();
            inSpace_ = true;
            marks_ = 0;
            // A no-break space shows nothing by itself, but it is no place
            // to break a line either.
            if (cp == 0xA0 || cp == 0x2007 || cp == 0x202F)
                addToRun();
            else
                run_ = 0;
            return;
        }
        if (!hidden_) {
            if (isCombiningMark(cp)) {
                out_.marks = std::max(out_.marks, ++marks_);
                if (marks_ > limits_.maxMarks)
                    fail(HtmlProblem::TooManyMarks);
            } else {
                marks_ = 0;
            }
            addToRun();
        }
        // The text of a style block, a title or a script is never laid out.
        if (hidden_)
            return;
        if (inSpace_) {
            ++paragraph_;
            inSpace_ = false;
        }
        paragraph_ += pos_ - start;
        out_.paragraphBytes = std::max(out_.paragraphBytes, paragraph_);
        if (paragraph_ > limits_.maxParagraphBytes)
            fail(HtmlProblem::ParagraphTooLong);
        if (!inText_) {
            inText_ = true;
            addTableCost(tables_);
        }
        markVisible();
    }

    // The character an entity at start stands for, as Qt reads it: a
    // no-break space or a numeric entity (which may be a mark, or part of a
    // run); other entities read as one letter. pos_ moves past it.
    std::uint32_t entityAt(std::size_t start)
    {
        const std::string_view rest = s_.substr(start, 12);
        if (startsWith(rest, "&nbsp;")) {
            pos_ = start + 6;
            return 0xA0;
        }
        if (!startsWith(rest, "&#"))
            return '&';
        const std::size_t semi = rest.find(';');
        if (semi == std::string_view::npos)
            return '&';
        const std::string decoded = decodeEntities(rest.substr(0, semi + 1));
        std::size_t p = 0;
        if (decoded.empty() || decoded[0] == '&')
            return '&';
        const std::uint32_t cp = decodeAt(decoded, p);
        pos_ = start + semi + 1;
        return cp;
    }

    void addToRun()
    {
        out_.unbrokenRun = std::max(out_.unbrokenRun, ++run_);
        if (run_ > limits_.maxUnbrokenRun)
            fail(HtmlProblem::RunTooLong);
    }

    void newParagraph()
    {
        paragraph_ = 0;
        paragraphPictures_ = 0;
        run_ = 0;
        marks_ = 0;
    }

    void addPicture()
    {
        ++out_.pictures;
        out_.paragraphPictures = std::max(out_.paragraphPictures, ++paragraphPictures_);
        if (paragraphPictures_ > limits_.maxParagraphPictures)
            fail(HtmlProblem::TooManyParagraphPictures);
        else if (out_.pictures > limits_.maxPictures)
            fail(HtmlProblem::TooManyPictures);
    }

    // The rules of a style block just closed (or left open at the end).
    void flushStyle()
    {
        if (styleText_.empty())
            return;
        out_.styleRules += countStyleRules(styleText_).rules;
        styleText_.clear();
        if (out_.styleRules > limits_.maxStyleRules)
            fail(HtmlProblem::TooManyStyleRules);
    }

    void endText()
    {
        inText_ = false;
        inSpace_ = false;
    }

    void markVisible()
    {
        if (!hidden_)
            out_.visible = true;
    }

    void addResource(const std::string &raw, ResourceKind kind)
    {
        std::string value = decodeEntities(raw);
        if (value.empty() || seen_.count(value))
            return;
        if (out_.resources.size() >= limits_.maxResources) {
            fail(HtmlProblem::TooManyResources);
            return;
        }
        seen_.insert(value);
        out_.resources.push_back(std::move(value));
        out_.resourceKinds.push_back(kind);
    }

    // Anchors, links and character formats an attribute makes Qt build.
    void countAttribute(const std::string &name, bool wild, const Attribute &a)
    {
        if ((a.key == "name" && (name == "a" || wild)) || a.key == "id") {
            if (++out_.anchors > limits_.maxAnchors)
                fail(HtmlProblem::TooManyAnchors);
        } else if (a.key == "href") {
            if (++out_.links > limits_.maxLinks)
                fail(HtmlProblem::TooManyLinks);
        } else if (a.key == "style" || a.key == "class" || a.key == "color" || a.key == "face" || a.key == "size" ||
                   a.key == "bgcolor") {
            // The same attribute spelt the same way gives the same format.
            if (formats_.size() > limits_.maxFormats)
                return;
            formats_.insert(a.key + '=' + a.value);
            out_.formats = formats_.size();
            if (out_.formats > limits_.maxFormats)
                fail(HtmlProblem::TooManyFormats);
        }
    }

    void addBlock()
    {
        if (++out_.blocks > limits_.maxBlocks)
            fail(HtmlProblem::TooManyBlocks);
    }

    void fail(HtmlProblem problem)
    {
        if (out_.problem == HtmlProblem::None)
            out_.problem = problem;
    }

    std::string_view s_;
    const Limits &limits_;
    HtmlScan &out_;
    std::size_t pos_ = 0;
    std::vector<Element> stack_;
    std::unordered_set<std::string> seen_;
    std::unordered_set<std::string> formats_;
    bool pre_ = false; // inside preformatted text: every line is a block
    int tables_ = 0;
    bool hidden_ = false;
    std::uint64_t tableCost_ = 0;
    std::size_t paragraph_ = 0;
    bool inText_ = false;
    bool inSpace_ = false;
    bool inStyle_ = false;
    std::string styleText_; // text of the style block open now
    std::size_t paragraphPictures_ = 0;
    std::size_t run_ = 0;   // characters since the last break point
    std::size_t marks_ = 0; // combining marks on the last character
};

} // namespace

HtmlScan scanHtml(std::string_view utf8, const Limits &limits)
{
    HtmlScan out;
    Scanner(utf8, limits, out).run();
    return out;
}

} // namespace orvel::doc
