/*
 * Reads the table from assembler source, one line at a time, accepting only a few directives and
 * refusing everything else. Each line is cut at its comment, an optional first-column label is
 * skipped, and the directive is dispatched. ORG moves address_. DATA, DE and DW store bytes at
 * address_ - kEepromWord. RADIX and LIST R= change how later bare numbers are read. END stops
 * further lines. finish() passes what was collected to bytes_.finish.
 */
#include <cctype>

#include "storage/table_reading.h"
#include "storage/text_lines.h"

namespace ign::table_reading {
namespace {

// What a bare number means depends on the default radix, which the firmware's
// main source or the assembler's command line sets for an included file: hex
// unless told otherwise. Only a radix set in the file itself is known here.
enum class Radix { Unknown = 0, Octal = 8, Decimal = 10, Hex = 16 };

std::optional<Radix> radixNamed(std::string_view name)
{
    // The match ignores case and surrounding blanks; any other name yields nullopt, which the
    // callers refuse.
    const std::string n = upper(trimBlanks(name));
    if (n == "DEC" || n == "D" || n == "DECIMAL")
        return Radix::Decimal;
    if (n == "HEX" || n == "H" || n == "HEXADECIMAL")
        return Radix::Hex;
    if (n == "OCT" || n == "O" || n == "OCTAL")
        return Radix::Octal;
    return std::nullopt;
}

// The directives a table file may hold; everything else (instructions,
// macros, conditions, includes) would need the assembler to read.
enum class Directive { None, Org, Data, Ignored, Radix, List, End };

Directive directiveNamed(std::string_view word)
{
    // The match ignores case. A word not listed here is None, which the caller treats as a label
    // or refuses.
    const std::string w = upper(word);
    if (w == "ORG")
        return Directive::Org;
    if (w == "DATA" || w == "DE" || w == "DW")
        return Directive::Data;
    if (w == "RADIX")
        return Directive::Radix;
    if (w == "LIST")
        return Directive::List;
    if (w == "END")
        return Directive::End;
    // Constants and listing controls put nothing into the EEPROM.
    for (const char* ignored : {"EQU", "SET", "=", "NOLIST", "ERRORLEVEL", "PROCESSOR", "TITLE",
                                "SUBTITLE", "PAGE", "SPACE", "EXPAND", "NOEXPAND"})
        if (w == ignored)
            return Directive::Ignored;
    return Directive::None;
}

// The code of a line: up to a semicolon that is not inside quotes.
std::string_view codeOf(std::string_view line)
{
    // The quote that opened a string is the only one that closes it. For example, "DE 'a;b' ; x"
    // gives "DE 'a;b' ".
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view nextWord(std::string_view& rest)
{
    // Leading blanks are trimmed and rest is left just after the word, so repeated calls walk the
    // line word by word; the result is empty once rest is blank.
    rest = trimBlanks(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

struct Literal {
    // NoRadix marks a bare number of more than one digit that would be valid hex while the radix
    // is unknown; its message suggests both explicit spellings.
    enum class Status { Ok, Unreadable, NoRadix } status = Status::Unreadable;
    std::int64_t value = 0;
};

// One numeric literal as both assemblers read it.
Literal literal(std::string_view text, Radix radix)
{
    Literal out;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = trimBlanks(text.substr(1));
    }
    std::optional<std::uint64_t> value;
    // This needs at least a prefix, an opening quote and a closing quote; otherwise value stays
    // empty and the literal is Unreadable.
    const auto quotedDigits = [&](int base) {
        if (text.size() >= 3 && text[1] == '\'' && text.back() == '\'')
            value = digitsValue(text.substr(2, text.size() - 3), base);
    };
    if (text.empty())
        return out;
    const char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    if (text.front() == '.') {
        // ".-5" is how the table source writes a negative byte, though no
        // assembler takes it.
        if (text.size() > 1 && text[1] == '-') {
            // For ".-5", negative flips and the text becomes "-5", whose digits after the first
            // character give 5, so the value is -5. For "-.-5" the two signs cancel.
            negative = !negative;
            text.remove_prefix(1);
        }
        value = digitsValue(text.substr(1), 10);
    } else if (text.size() > 1 && text[1] == '\'') {
        if (prefix == 'D')
            quotedDigits(10);
        else if (prefix == 'H')
            quotedDigits(16);
        else if (prefix == 'B')
            quotedDigits(2);
        else if (prefix == 'O')
            quotedDigits(8);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        value = digitsValue(text.substr(2), 16);
    } else if (std::isdigit(static_cast<unsigned char>(text.front())) &&
               (text.back() == 'h' || text.back() == 'H')) {
        // A trailing h counts only after a leading digit: "0FFh" reads as hex 0FF = 255.
        value = digitsValue(text.substr(0, text.size() - 1), 16);
    } else if (std::isdigit(static_cast<unsigned char>(text.front()))) {
        // A single decimal digit means the same in every radix that has it.
        if (radix == Radix::Unknown && !(text.size() == 1)) {
            out.status =
                digitsValue(text, 16) ? Literal::Status::NoRadix : Literal::Status::Unreadable;
            return out;
        }
        // The Unknown case reaches this line only for a single digit, so base 10 is harmless
        // there.
        value = digitsValue(text, radix == Radix::Unknown ? 10 : static_cast<int>(radix));
    }
    if (!value)
        return out;
    out.status = Literal::Status::Ok;
    out.value = negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value);
    return out;
}

class SourceReader final : public TableLineReader {
public:
    bool wantsMore() const override { return !ended_; }

    std::optional<Refusal> line(std::string_view text, int lineNo) override
    {
        const auto refuse = [&](const std::string& what) {
            return Refusal{lineNo, atLine(lineNo, what)};
        };
        // The column is taken from the raw line before trimming, because only an unindented first
        // word can be a label.
        const bool inColumnOne = !text.empty() && !isBlank(text.front());
        std::string_view rest = trimBlanks(codeOf(text));
        if (rest.empty())
            return std::nullopt;
        const std::string_view code = rest;
        // Of the preprocessor lines only #define and #undefine are passed over, without effect;
        // any other refuses the line.
        if (rest.front() == '#') {
            const std::string word = upper(nextWord(rest));
            if (word == "#DEFINE" || word == "#UNDEFINE")
                return std::nullopt;
            return refuse("непонятная запись " + excerpt(code));
        }
        std::string_view word = nextWord(rest);
        Directive directive = directiveNamed(word);
        if (directive == Directive::None) {
            // A label, which gpasm takes in the first column only; anywhere
            // else the word is an instruction or a macro.
            if (!inColumnOne)
                return refuse("непонятная запись " + excerpt(code));
            // A line holding only a label is accepted; a word after the label must itself be a
            // directive.
            word = nextWord(rest);
            if (word.empty())
                return std::nullopt;
            directive = directiveNamed(word);
            if (directive == Directive::None)
                return refuse("непонятная запись " + excerpt(code));
        }
        const std::string_view arguments = trimBlanks(rest);
        switch (directive) {
        case Directive::Org: {
            const Literal at = literal(arguments, radix_);
            if (at.status != Literal::Status::Ok)
                return refuse(literalProblem(at, arguments, "адрес"));
            // gpasm takes an origin inside the EEPROM as a byte address from
            // 0x4200 on, the Windows assembler as a word: only the table's own
            // start means the same to both.
            if (at.value > kEepromWord && at.value < kEepromWord + 0x100)
                return refuse("ORG " + hexText(static_cast<std::uint32_t>(at.value)) +
                              " внутри EEPROM ассемблеры понимают по-разному; таблица должна "
                              "идти подряд от ORG 0x2100");
            address_ = at.value;
            return std::nullopt;
        }
        case Directive::Data:
            return data(arguments, lineNo);
        case Directive::Radix: {
            const auto named = radixNamed(arguments);
            if (!named)
                return refuse("непонятная система счисления " + excerpt(arguments));
            radix_ = *named;
            return std::nullopt;
        }
        case Directive::List:
            return listOptions(arguments, lineNo);
        case Directive::End:
            // After this, wantsMore() is false and the caller stops feeding lines.
            ended_ = true;
            return std::nullopt;
        // Ignored directives such as EQU or TITLE leave all state unchanged.
        default:
            return std::nullopt;
        }
    }

    std::optional<Refusal> finish(ControllerTable& table) const override
    {
        return bytes_.finish(table);
    }

private:
    static std::string literalProblem(const Literal& l, std::string_view text, const char* what)
    {
        // The suggestion offers the same digits with a leading dot for decimal and 0x for hex.
        if (l.status == Literal::Status::NoRadix)
            return "число " + excerpt(text) +
                " без указания системы счисления: десятичное пишется ." + std::string(text) +
                ", шестнадцатеричное 0x" + std::string(text);
        return std::string("не удаётся прочитать ") + what + " " + excerpt(text);
    }

    // Items are separated by commas. address_ advances for every item, including items outside the
    // table window, so those are read and checked as literals but not stored. At kEepromWord, "DE
    // 1, 2" fills table bytes 0 and 1.
    std::optional<Refusal> data(std::string_view arguments, int lineNo)
    {
        const auto refuse = [&](const std::string& what) {
            return Refusal{lineNo, atLine(lineNo, what)};
        };
        // Text in double quotes packs characters, which no table holds.
        if (arguments.find('"') != std::string_view::npos)
            return refuse("не удаётся прочитать значение " + excerpt(arguments));
        for (;;) {
            const std::size_t comma = arguments.find(',');
            const std::string_view item = trimBlanks(arguments.substr(0, comma));
            const Literal v = literal(item, radix_);
            if (v.status != Literal::Status::Ok)
                return refuse(literalProblem(v, item, "значение"));
            const std::int64_t offset = address_ - kEepromWord;
            if (offset >= 0 && offset < kTableBytes) {
                const auto i = static_cast<std::size_t>(offset);
                // The 0...255 range is checked only for bytes inside the window.
                if (v.value < 0 || v.value > 255)
                    return refuse("значение " + excerpt(item) + " вне 0...255");
                // A nonzero recorded line marks a byte that is already set, so a second definition
                // is refused and the message names the first line.
                if (bytes_.line[i] != 0)
                    return refuse("байт EEPROM " + hexText(static_cast<std::uint32_t>(offset)) +
                                  " задан второй раз (впервые в строке " +
                                  std::to_string(bytes_.line[i]) + ")");
                bytes_.value[i] = static_cast<std::int32_t>(v.value);
                bytes_.line[i] = lineNo;
            }
            ++address_;
            if (comma == std::string_view::npos)
                return std::nullopt;
            arguments.remove_prefix(comma + 1);
        }
    }

    // Only the R= option, with or without a space before the '=', changes anything. For example,
    // "LIST P=16F84, R=DEC" sets the radix to Decimal, and the other options are passed over.
    std::optional<Refusal> listOptions(std::string_view arguments, int lineNo)
    {
        while (!arguments.empty()) {
            const std::size_t comma = arguments.find(',');
            const std::string option = upper(trimBlanks(arguments.substr(0, comma)));
            if (option.rfind("R=", 0) == 0 || option.rfind("R =", 0) == 0) {
                const auto named = radixNamed(option.substr(option.find('=') + 1));
                if (!named)
                    return Refusal{
                        lineNo, atLine(lineNo, "непонятная система счисления " + excerpt(option))};
                radix_ = *named;
            }
            if (comma == std::string_view::npos)
                break;
            arguments.remove_prefix(comma + 1);
        }
        return std::nullopt;
    }

    // Unknown until RADIX or LIST R= sets it, which makes bare multi-digit numbers refusable.
    Radix radix_ = Radix::Unknown;
    std::int64_t address_ = 0;  // the assembler starts at 0, program memory
    bool ended_ = false;
    Collected bytes_;
};

}  // namespace

std::unique_ptr<TableLineReader> tableSourceReader()
{
    return std::make_unique<SourceReader>();
}

}  // namespace ign::table_reading
