/*
 * Finds the colour temperature, Ra and R9 stated in free texts by regular expressions, refusing a
 * value that is bounded, ranged or stated twice with different numbers. ParseLightSourceText does
 * the matching. StatedInFile gathers the texts a record's format keeps, from IES header keywords
 * or EULUMDAT lamp fields, into newline-separated text for the same parser.
 */
#include "photometry/formats/lightsourcetext.h"

#include "photometry/formats/ies.h"
#include "photometry/common/linereader.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/numtext.h"

#include <regex>
#include <string>

namespace brisel {

namespace {

constexpr auto kSyntax = std::regex::ECMAScript | std::regex::icase;

// The one value the matches of the pattern's group 2 give within [lowest, highest]; none when
// there is none or they differ.
std::optional<int> Stated(const std::string &text, const std::regex &pattern, int lowest, int highest)
{
    // Equal repeats are accepted: "3000 K ... 3000K" gives 3000, while "3000 K, 4000 K", or any
    // match out of range, gives nothing.
    std::optional<int> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match) {
        const int value = std::stoi((*match)[2].str());
        if (value < lowest || value > highest || (found && *found != value))
            return std::nullopt;
        found = value;
    }
    return found;
}

// What joins the two numbers of a range.
const std::string kRangeSign = "\\s*(?:-|/|~|\\.\\.|to\\b|bis\\b)\\s*";

// A number that a word, a decimal part, a bound or a range goes on: it states no single value.
std::regex Stating(const char *nameAndNumber)
{
    // Each lookahead rejects one non-value: a following letter, digit or '+' ("CRI 80+"), a
    // decimal part ("Ra 80.5"), a range ("CCT 2700-6500") or an optional parenthesis and min or
    // max ("Ra 80 (min)").
    return std::regex(std::string(nameAndNumber) + "(?![0-9a-z+])(?![.,][0-9])(?!" + kRangeSign +
                          "[0-9])(?!\\s*\\(?(?:min|max))",
                      kSyntax);
}

}  // namespace

StatedLightSource ParseLightSourceText(std::string_view view)
{
    // The kelvin pattern is not built by Stating; its own lead rejects a number after a decimal
    // point or comma, as in "1.3000 K".
    static const std::regex kelvin("(^|[^0-9a-z.,])([0-9]{4,5})\\s*K(?![a-z0-9])", kSyntax);
    static const std::regex named = Stating("(^|[^0-9a-z])CCT\\s*[:=]?\\s*([0-9]{4,5})");
    static const std::regex range("[0-9]{4,5}\\s*K?" + kRangeSign + "[0-9]{4,5}", kSyntax);
    static const std::regex ra = Stating("(^|[^0-9a-z])(?:Ra|CRI)\\s*[:=]?\\s*([0-9]{1,3})");
    static const std::regex r9 = Stating("(^|[^0-9a-z])R9(?:\\s*[:=]\\s*|\\s+)(-?[0-9]{1,3})");
    const std::string text(view);
    StatedLightSource stated;
    // Any range of two 4- or 5-digit numbers anywhere in the text suppresses the colour
    // temperature altogether; Ra and R9 are still read.
    if (!std::regex_search(text, range)) {
        const std::optional<int> withUnit = Stated(text, kelvin, 1000, 20000);
        const std::optional<int> withName = Stated(text, named, 1000, 20000);
        // When both the unit form and the CCT form find a value and they disagree, neither is
        // taken; otherwise the one found is used.
        if (!(withUnit && withName && *withUnit != *withName))
            stated.cctKelvin = withUnit ? withUnit : withName;
    }
    stated.ra = Stated(text, ra, 0, 100);
    stated.r9 = Stated(text, r9, -100, 100);
    return stated;
}

namespace {

// The texts of an IES header that may state the data, one a line; user keywords become
// "<name> <value>".
std::string IesTexts(std::string_view bytes)
{
    struct UserKeyword {
        std::string_view keyword, name;
    };
    static constexpr UserKeyword kUserKeywords[] = {
        {"[_CCT]", "CCT"}, {"[_CRI]", "CRI"}, {"[_RA]", "Ra"}, {"[_R9]", "R9"}};
    std::string texts;
    LineCursor lines(bytes);
    std::string_view line;
    // Only bracketed keyword lines before TILT are read. User keywords get their name prefixed, so
    // "[_CCT] 3000" becomes "CCT 3000" and a bare number can match.
    while (lines.Next(line) && !IsIesTiltLine(line)) {
        const std::string_view trimmed = Trim(line);
        const size_t close = trimmed.find(']');
        if (!trimmed.starts_with('[') || close == std::string_view::npos)
            continue;
        const std::string_view keyword = trimmed.substr(0, close + 1);
        const std::string_view value = Trim(trimmed.substr(close + 1));
        if (EqualsIgnoringCase(keyword, "[LAMP]") || EqualsIgnoringCase(keyword, "[LAMPCAT]"))
            texts.append(value).append("\n");
        for (const UserKeyword &user : kUserKeywords)
            if (EqualsIgnoringCase(keyword, user.keyword))
                texts.append(user.name).append(" ").append(value).append("\n");
    }
    return texts;
}

bool IsWholeNumber(std::string_view text, size_t fewest, size_t most)
{
    return text.size() >= fewest && text.size() <= most && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

StatedLightSource StatedInFile(const PhotometricRecord &record, std::string_view bytes)
{
    if (record.Format == lfIes86 || record.Format == lfIes91 || record.Format == lfIes95)
        return ParseLightSourceText(IesTexts(bytes));
    if (record.Format != lfEulumdat && record.Format != lfEulumdatAlt)
        return {};
    const LampSet &set = record.LampSets[0];
    const std::string_view colour = Trim(set.Colour.View());
    const std::string_view rendering = Trim(set.ColourRendering.View());
    std::string texts = std::string(set.LampType.View()) + "\n";
    // A bare 4- or 5-digit colour field gets "CCT " and a bare 2- or 3-digit rendering field gets
    // "Ra ", so the parser accepts them. A group such as "1A" gets no prefix and matches nothing.
    texts += (IsWholeNumber(colour, 4, 5) ? "CCT " : "") + std::string(colour) + "\n";
    texts += (IsWholeNumber(rendering, 2, 3) ? "Ra " : "") + std::string(rendering);
    return ParseLightSourceText(texts);
}

}  // namespace brisel
