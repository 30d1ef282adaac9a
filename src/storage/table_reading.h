// The two kinds of file a controller's table is read back from, each read
// line by line by a reader of its own, and what both share: the refusal with
// its line, the bytes collected, and the way a file's text is quoted and
// its numbers are read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/controller_table.h"

namespace ign::table_reading {

// The data EEPROM starts at word 0x2100; a HEX file counts bytes, two to a
// word, the data byte low.
inline constexpr std::uint32_t kEepromWord = 0x2100;
inline constexpr std::uint32_t kEepromHexBase = 2 * kEepromWord;

inline constexpr const char* kNoEeprom = "в файле нет данных EEPROM по адресу 0x2100";

struct Refusal {
    int line = 0;
    std::string reason;
};

std::string hexText(std::uint32_t value);
std::string atLine(int line, const std::string& what);
// A piece of the file quoted in a message: readable whatever the file holds.
std::string excerpt(std::string_view text);
bool isBlank(char c);
std::string upper(std::string_view text);
// Digits in a radix, saturating far above any byte; nothing when a character
// is no digit of the radix (a sign included) or there is none.
std::optional<std::uint64_t> digitsValue(std::string_view digits, int radix);

// The table's bytes as they are found, and the line each came from.
struct Collected {
    std::array<std::int32_t, kTableBytes> value{};
    std::array<int, kTableBytes> line{};  // 0: not found yet

    std::optional<Refusal> finish(ControllerTable& table) const;
};

class TableLineReader {
public:
    virtual ~TableLineReader() = default;
    // False once the file's end has been read (an end record or END).
    virtual bool wantsMore() const = 0;
    virtual std::optional<Refusal> line(std::string_view text, int lineNo) = 0;
    // The whole table, or why the file does not hold one.
    virtual std::optional<Refusal> finish(ControllerTable& table) const = 0;
};

// An Intel HEX image as gpasm and the Windows assembler write it.
std::unique_ptr<TableLineReader> hexImageReader();
// A table source: ORG 0x2100 and DATA or DE lines, as written or hand-edited.
std::unique_ptr<TableLineReader> tableSourceReader();

}  // namespace ign::table_reading
