/*
 * Holds what the two table readers share. There are pieces for messages: hex numbers, the line
 * prefix and quoted excerpts. There are character tests, and a parser for digits that saturates
 * instead of failing on large values. Collected::finish turns the bytes gathered line by line into
 * a ControllerTable, but only when every byte position was found.
 */
#include "storage/table_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "model/numbers.h"
#include "storage/cp1251.h"

namespace ign::table_reading {

std::string hexText(std::uint32_t value)
{
    return "0x" + hexUpper(value);
}

std::string atLine(int line, const std::string& what)
{
    return "строка " + std::to_string(line) + ": " + what;
}

std::string excerpt(std::string_view text)
{
    constexpr std::size_t kMost = 40;
    std::string shown;
    for (const char c : text.substr(0, kMost))
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > kMost)
        shown += "...";
    return "«" + cp1251ToUtf8(shown) + "»";
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::uint64_t> digitsValue(std::string_view digits, int radix)
{
    // An out-of-range value and anything above it both become this cap. For example, hex
    // "FFFFFFFFFF" gives 0xFFFFFFFF, which is still far above any byte.
    constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint32_t>::max();
    const char* const end = digits.data() + digits.size();
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value, radix);
    if (digits.empty() || stop != end)
        return std::nullopt;
    return error == std::errc::result_out_of_range ? kSaturated : std::min(value, kSaturated);
}

std::optional<Refusal> Collected::finish(ControllerTable& table) const
{
    // A nonzero line number marks a byte as found; with none found, the file is taken to hold no
    // EEPROM data at all.
    const auto found = std::count_if(line.begin(), line.end(), [](int l) { return l != 0; });
    if (found == 0)
        return Refusal{0, kNoEeprom};
    const auto missing = std::find(line.begin(), line.end(), 0);
    if (missing != line.end()) {
        const int last = *std::max_element(line.begin(), line.end());
        return Refusal{last,
                       "таблица неполна: из " + std::to_string(kTableBytes) +
                           " байт в файле есть " + std::to_string(found) + ", нет байта " +
                           hexText(static_cast<std::uint32_t>(missing - line.begin())) +
                           " (последний байт таблицы в строке " + std::to_string(last) + ")"};
    }
    // The bytes are copied only when the table is complete; after a refusal, `table` is left
    // untouched.
    table.bytes = value;
    return std::nullopt;
}

}  // namespace ign::table_reading
