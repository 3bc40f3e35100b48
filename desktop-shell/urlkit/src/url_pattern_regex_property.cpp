// Unicode property escapes: the names ECMAScript accepts (exact spelling),
// written in the form PCRE2 understands.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "url_pattern_regex_translator.h"
#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

// Turns the body of a Unicode property escape into a "\p{...}" or "\P{...}" item for PCRE2, or
// throws PatternError. A body without "=" is looked up first among the categories and then among
// the binary properties; a body with "=" is split into name and value, and a script value is
// checked for spelling before PCRE2 itself is asked about it. The tables compare exactly because
// PCRE2 ignores case and underscores in property names and would accept spellings that ECMAScript
// refuses. Names of string properties sit in neither table, so callers need the separate test for
// them.
struct Alias {
    // The key, compared byte for byte: "Letter" is found, "letter" is not.
    std::string_view name;
    // Text for the braces of the PCRE2 item. Two values in the binary table are markers instead
    // and must be handled before item() is called: an empty view and "Assigned".
    std::string_view pcre;
};

// General_Category values, short and long names.
// clang-format off
constexpr Alias kCategories[] = {
    {"C", "C"}, {"Other", "C"},
    {"Cc", "Cc"}, {"Control", "Cc"}, {"cntrl", "Cc"},
    {"Cf", "Cf"}, {"Format", "Cf"},
    {"Cn", "Cn"}, {"Unassigned", "Cn"},
    {"Co", "Co"}, {"Private_Use", "Co"},
    {"Cs", "Cs"}, {"Surrogate", "Cs"},
    {"L", "L"}, {"Letter", "L"},
    {"LC", "L&"}, {"Cased_Letter", "L&"},
    {"Ll", "Ll"}, {"Lowercase_Letter", "Ll"},
    {"Lm", "Lm"}, {"Modifier_Letter", "Lm"},
    {"Lo", "Lo"}, {"Other_Letter", "Lo"},
    {"Lt", "Lt"}, {"Titlecase_Letter", "Lt"},
    {"Lu", "Lu"}, {"Uppercase_Letter", "Lu"},
    {"M", "M"}, {"Mark", "M"}, {"Combining_Mark", "M"},
    {"Mc", "Mc"}, {"Spacing_Mark", "Mc"},
    {"Me", "Me"}, {"Enclosing_Mark", "Me"},
    {"Mn", "Mn"}, {"Nonspacing_Mark", "Mn"},
    {"N", "N"}, {"Number", "N"},
    {"Nd", "Nd"}, {"Decimal_Number", "Nd"}, {"digit", "Nd"},
    {"Nl", "Nl"}, {"Letter_Number", "Nl"},
    {"No", "No"}, {"Other_Number", "No"},
    {"P", "P"}, {"Punctuation", "P"}, {"punct", "P"},
    {"Pc", "Pc"}, {"Connector_Punctuation", "Pc"},
    {"Pd", "Pd"}, {"Dash_Punctuation", "Pd"},
    {"Pe", "Pe"}, {"Close_Punctuation", "Pe"},
    {"Pf", "Pf"}, {"Final_Punctuation", "Pf"},
    {"Pi", "Pi"}, {"Initial_Punctuation", "Pi"},
    {"Po", "Po"}, {"Other_Punctuation", "Po"},
    {"Ps", "Ps"}, {"Open_Punctuation", "Ps"},
    {"S", "S"}, {"Symbol", "S"},
    {"Sc", "Sc"}, {"Currency_Symbol", "Sc"},
    {"Sk", "Sk"}, {"Modifier_Symbol", "Sk"},
    {"Sm", "Sm"}, {"Math_Symbol", "Sm"},
    {"So", "So"}, {"Other_Symbol", "So"},
    {"Z", "Z"}, {"Separator", "Z"},
    {"Zl", "Zl"}, {"Line_Separator", "Zl"},
    {"Zp", "Zp"}, {"Paragraph_Separator", "Zp"},
    {"Zs", "Zs"}, {"Space_Separator", "Zs"},
};
// clang-format on

// Binary properties, long and short names; PCRE2 takes the long ones.
// "Assigned" is written as \P{Cn}; an empty entry is a property that PCRE2
// does not know.
// clang-format off
constexpr Alias kBinary[] = {
    {"ASCII", "ASCII"},
    {"ASCII_Hex_Digit", "ASCII_Hex_Digit"}, {"AHex", "ASCII_Hex_Digit"},
    {"Alphabetic", "Alphabetic"}, {"Alpha", "Alphabetic"},
    {"Any", "Any"},
    {"Assigned", "Assigned"},
    {"Bidi_Control", "Bidi_Control"}, {"Bidi_C", "Bidi_Control"},
    {"Bidi_Mirrored", "Bidi_Mirrored"}, {"Bidi_M", "Bidi_Mirrored"},
    {"Case_Ignorable", "Case_Ignorable"}, {"CI", "Case_Ignorable"},
    {"Cased", "Cased"},
    {"Changes_When_Casefolded", "Changes_When_Casefolded"}, {"CWCF", "Changes_When_Casefolded"},
    {"Changes_When_Casemapped", "Changes_When_Casemapped"}, {"CWCM", "Changes_When_Casemapped"},
    {"Changes_When_Lowercased", "Changes_When_Lowercased"}, {"CWL", "Changes_When_Lowercased"},
    {"Changes_When_NFKC_Casefolded", ""}, {"CWKCF", ""},
    {"Changes_When_Titlecased", "Changes_When_Titlecased"}, {"CWT", "Changes_When_Titlecased"},
    {"Changes_When_Uppercased", "Changes_When_Uppercased"}, {"CWU", "Changes_When_Uppercased"},
    {"Dash", "Dash"},
    {"Default_Ignorable_Code_Point", "Default_Ignorable_Code_Point"}, {"DI", "Default_Ignorable_Code_Point"},
    {"Deprecated", "Deprecated"}, {"Dep", "Deprecated"},
    {"Diacritic", "Diacritic"}, {"Dia", "Diacritic"},
    {"Emoji", "Emoji"},
    {"Emoji_Component", "Emoji_Component"}, {"EComp", "Emoji_Component"},
    {"Emoji_Modifier", "Emoji_Modifier"}, {"EMod", "Emoji_Modifier"},
    {"Emoji_Modifier_Base", "Emoji_Modifier_Base"}, {"EBase", "Emoji_Modifier_Base"},
    {"Emoji_Presentation", "Emoji_Presentation"}, {"EPres", "Emoji_Presentation"},
    {"Extended_Pictographic", "Extended_Pictographic"}, {"ExtPict", "Extended_Pictographic"},
    {"Extender", "Extender"}, {"Ext", "Extender"},
    {"Grapheme_Base", "Grapheme_Base"}, {"Gr_Base", "Grapheme_Base"},
    {"Grapheme_Extend", "Grapheme_Extend"}, {"Gr_Ext", "Grapheme_Extend"},
    {"Hex_Digit", "Hex_Digit"}, {"Hex", "Hex_Digit"},
    {"IDS_Binary_Operator", "IDS_Binary_Operator"}, {"IDSB", "IDS_Binary_Operator"},
    {"IDS_Trinary_Operator", "IDS_Trinary_Operator"}, {"IDST", "IDS_Trinary_Operator"},
    {"ID_Continue", "ID_Continue"}, {"IDC", "ID_Continue"},
    {"ID_Start", "ID_Start"}, {"IDS", "ID_Start"},
    {"Ideographic", "Ideographic"}, {"Ideo", "Ideographic"},
    {"Join_Control", "Join_Control"}, {"Join_C", "Join_Control"},
    {"Logical_Order_Exception", "Logical_Order_Exception"}, {"LOE", "Logical_Order_Exception"},
    {"Lowercase", "Lowercase"}, {"Lower", "Lowercase"},
    {"Math", "Math"},
    {"Noncharacter_Code_Point", "Noncharacter_Code_Point"}, {"NChar", "Noncharacter_Code_Point"},
    {"Pattern_Syntax", "Pattern_Syntax"}, {"Pat_Syn", "Pattern_Syntax"},
    {"Pattern_White_Space", "Pattern_White_Space"}, {"Pat_WS", "Pattern_White_Space"},
    {"Quotation_Mark", "Quotation_Mark"}, {"QMark", "Quotation_Mark"},
    {"Radical", "Radical"},
    {"Regional_Indicator", "Regional_Indicator"}, {"RI", "Regional_Indicator"},
    {"Sentence_Terminal", "Sentence_Terminal"}, {"STerm", "Sentence_Terminal"},
    {"Soft_Dotted", "Soft_Dotted"}, {"SD", "Soft_Dotted"},
    {"Terminal_Punctuation", "Terminal_Punctuation"}, {"Term", "Terminal_Punctuation"},
    {"Unified_Ideograph", "Unified_Ideograph"}, {"UIdeo", "Unified_Ideograph"},
    {"Uppercase", "Uppercase"}, {"Upper", "Uppercase"},
    {"Variation_Selector", "Variation_Selector"}, {"VS", "Variation_Selector"},
    {"White_Space", "White_Space"}, {"space", "White_Space"},
    {"XID_Continue", "XID_Continue"}, {"XIDC", "XID_Continue"},
    {"XID_Start", "XID_Start"}, {"XIDS", "XID_Start"},
};
// clang-format on

constexpr std::array<std::string_view, 7> kStringProperties = {"Basic_Emoji",
                                                               "Emoji_Keycap_Sequence",
                                                               "RGI_Emoji_Modifier_Sequence",
                                                               "RGI_Emoji_Flag_Sequence",
                                                               "RGI_Emoji_Tag_Sequence",
                                                               "RGI_Emoji_ZWJ_Sequence",
                                                               "RGI_Emoji"};

// Linear search that returns a pointer into the static table, so the result stays valid for the
// whole run; null means the name is not listed. The array size is deduced, so entries can be added
// to a table without touching this.
template <std::size_t N>
const Alias* find(const Alias (&table)[N], std::string_view name) {
    for (const Alias& alias : table) {
        if (alias.name == name) return &alias;
    }
    return nullptr;
}

// Negation is carried by the capital P alone: ("Lu", negated) gives "\P{Lu}". The text goes in
// unescaped, so it has to come from a table or be checked by the caller before the result is used.
std::string item(bool negated, std::string_view pcre) {
    return std::string(negated ? "\\P{" : "\\p{") + std::string(pcre) + "}";
}

// Asks the linked PCRE2 library by compiling the item as a complete pattern, so the set of
// accepted scripts follows the Unicode data of that library and no script table has to be kept
// here.
bool pcre_knows(const std::string& property) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The length is passed explicitly, so no terminating zero is relied on. The error code and
    // offset are required out parameters, but only success or failure matters here.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(property.data()), property.size(),
                                     PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
    // A failed compile yields null, which pcre2_code_free accepts, so both outcomes share this
    // path.
    pcre2_code_free(code);
    return code != nullptr;
}

// Script names are case-sensitive words joined by "_" ("Old_Italic", "Grek");
// PCRE2 matches them loosely, so the spelling is checked here first.
bool is_script_spelling(std::string_view value) {
    // The empty test must come first, since front() on an empty view is undefined. It also refuses
    // a body such as "Script=" that has nothing after the equals sign.
    if (value.empty() || value.front() < 'A' || value.front() > 'Z') return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool word =
            is_ascii_alpha(static_cast<unsigned char>(c)) || is_ascii_digit(static_cast<unsigned char>(c));
        if (c == '_') {
            // An underscore must be followed by a capital, which rules out "Old_", "Old__Italic"
            // and "Old_italic". The bounds test comes first so that a trailing underscore never
            // reads past the end.
            if (i + 1 >= value.size() || value[i + 1] < 'A' || value[i + 1] > 'Z') return false;
        } else if (!word) {
            // Refusing everything but ASCII letters, digits and underscores also keeps "}" and "\"
            // out of the item that is compiled afterwards.
            return false;
        }
    }
    return true;
}

// Serves both the bare form ("Lu") and the "gc=Lu" form. The long name is reduced to the short one
// on the way: "Uppercase_Letter" gives "\p{Lu}". An empty value matches no entry and throws.
std::string category(std::string_view value, bool negated) {
    const Alias* alias = find(kCategories, value);
    if (!alias) throw PatternError("unknown General_Category value");
    return item(negated, alias->pcre);
}

}  // namespace

// True only when the whole body equals one of the listed names; a body with "=" or a different
// case is not a match. It never throws for an unknown name, which is left to pcre_property.
bool is_property_of_strings(const std::u32string& body) {
    const std::string name = to_utf8(body);
    return std::find(kStringProperties.begin(), kStringProperties.end(), name) != kStringProperties.end();
}

// Negation is resolved in the returned item itself, so the caller must not negate the result again
// for the same escape.
std::string pcre_property(const std::u32string& body, bool negated) {
    const std::string text = to_utf8(body);
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        // A bare name may be a category value but not a script: "Lu" is accepted, while "Greek"
        // without "sc=" ends as an unknown property name.
        if (find(kCategories, text)) return category(text, negated);
        const Alias* binary = find(kBinary, text);
        if (!binary) throw PatternError("unknown property name");
        // A listed name without a PCRE2 spelling is valid ECMAScript, so it gets its own message
        // instead of being reported as unknown.
        if (binary->pcre.empty()) throw PatternError("property " + text + " is not supported by this matcher");
        // Assigned is the complement of Cn, so the negation flips: "\p{Assigned}" becomes "\P{Cn}"
        // and "\P{Assigned}" becomes "\p{Cn}".
        if (binary->pcre == "Assigned") return item(!negated, "Cn");
        return item(negated, binary->pcre);
    }
    const std::string name = text.substr(0, equals);
    // Only the first "=" splits the body. A second one stays in the value, where both the category
    // lookup and the script spelling check refuse it.
    const std::string value = text.substr(equals + 1);
    if (name == "General_Category" || name == "gc") return category(value, negated);
    // The prefix keeps the two script tests apart in PCRE2: "sc:" compares the Script property
    // alone, while "scx:" also accepts characters whose Script_Extensions list the script. For
    // example, "scx=Grek" becomes "\p{scx:Grek}".
    std::string kind;
    if (name == "Script" || name == "sc")
        kind = "sc:";
    else if (name == "Script_Extensions" || name == "scx")
        kind = "scx:";
    else
        throw PatternError("unknown property name");
    const std::string property = item(negated, kind + value);
    // The spelling check has to run before the compile: the value is already inside the item, and
    // a stray "}" would end the item early and turn the rest into other pattern text that might
    // well compile.
    if (!is_script_spelling(value) || !pcre_knows(property)) throw PatternError("unknown script name");
    return property;
}

}  // namespace urlkit::pattern
