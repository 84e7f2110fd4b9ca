// The cases of the layer's text rules: the plain rules test takes every one, and the contract
// sends the report's through a real box on each implementation.
#pragma once

#include <string>

namespace text_rule_cases {

struct ReportCase {
    const char* name;
    std::string message;
    std::string shown;
};

inline const ReportCase kReports[] = {
    {"letter", "Bad value", "Bad value."},
    {"digit", "Code 42", "Code 42."},
    {"colon", "Reason:", "Reason:."},
    {"question mark", "Why?", "Why?."},
    {"slash, the code just above the full stop", "a/b/", "a/b/."},
    {"Cyrillic letter", "Ошибка", "Ошибка."},
    {"closing bracket", "value (x)", "value (x)"},
    {"full stop", "Done.", "Done."},
    {"exclamation mark", "Stop!", "Stop!"},
    {"comma", "a,", "a,"},
    {"hyphen, the code just below the full stop", "x-", "x-"},
    {"trailing space", "a ", "a "},
    {"empty stays empty", "", ""},
};

struct SeparatorCase {
    const char* name;
    std::u16string symbol;
    char separator;
};

inline const SeparatorCase kSeparators[] = {
    {"comma", u",", ','},
    {"full stop", u".", '.'},
    {"longer symbol: its first character", u",.", ','},
    {"unreadable: empty", u"", '.'},
    {"not ASCII: Arabic decimal separator", u"\u066B", '.'},
    {"not printable: tab", u"\t", '.'},
    {"not printable: space", u" ", '.'},
};

} // namespace text_rule_cases
