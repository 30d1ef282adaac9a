/*
 * Reads an Intel HEX image one record per line and keeps only the bytes that land in the EEPROM
 * window. Each record is checked for its shape, its declared length and its checksum. Extended
 * address records move a base that later data records add to. Data bytes go through take(), which
 * splits each EEPROM word into the low byte kept in bytes_ and the high byte kept in high_. The
 * caller feeds lines while wantsMore() is true and then calls finish(), which refuses any nonzero
 * high byte before handing the collected bytes to bytes_.finish.
 */
#include <vector>

#include "storage/table_reading.h"
#include "storage/text_lines.h"

namespace ign::table_reading {
namespace {

class HexReader final : public TableLineReader {
public:
    // False once the end-of-file record has been read.
    bool wantsMore() const override { return !ended_; }

    std::optional<Refusal> line(std::string_view text, int lineNo) override
    {
        // Blank lines between records are skipped rather than refused.
        text = trimBlanks(text);
        if (text.empty())
            return std::nullopt;
        const auto refuse = [&](const std::string& what) {
            return Refusal{lineNo, atLine(lineNo, what)};
        };
        std::vector<std::uint32_t> bytes;
        // Pairs are read only after a colon with an odd total length; a pair that is not hex stops
        // the loop, so the length check below catches it.
        if (text.front() == ':' && text.size() % 2 == 1) {
            for (std::size_t i = 1; i < text.size(); i += 2) {
                const auto b = digitsValue(text.substr(i, 2), 16);
                if (!b)
                    break;
                bytes.push_back(static_cast<std::uint32_t>(*b));
            }
        }
        // Any unread pair leaves bytes short. For example, ":0100000001FE" has 13 characters and 6
        // bytes, and 6 * 2 + 1 = 13.
        if (bytes.size() * 2 + 1 != text.size())
            return refuse("это не запись Intel HEX: " + excerpt(text));
        // Five bytes surround the data: the count, two address bytes, the type and the checksum.
        if (bytes.size() < 5 || bytes.size() != bytes[0] + 5)
            return refuse("неверная длина записи (указано байт данных: " +
                          std::to_string(bytes.empty() ? 0 : bytes[0]) + ", в записи: " +
                          std::to_string(bytes.size() < 5 ? 0 : bytes.size() - 5) + ")");
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
            sum += bytes[i];
        // The checksum is the two's complement of the low byte of the sum. For ":0100000001FE" the
        // sum is 2 and the expected checksum is (0x100 - 2) & 0xFF = 0xFE.
        const std::uint32_t expected = (0x100 - (sum & 0xFF)) & 0xFF;
        if (bytes.back() != expected)
            return refuse("неверная контрольная сумма записи (" + hexText(bytes.back()) +
                          ", должна быть " + hexText(expected) + ")");
        const std::uint32_t length = bytes[0];
        const std::uint32_t offset = bytes[1] << 8 | bytes[2];
        // Reads data bytes 4 and 5; it is called only after the length has been checked to be 2.
        const auto word = [&] { return bytes[4] << 8 | bytes[5]; };
        switch (bytes[3]) {
        case 0x00:
            for (std::uint32_t i = 0; i < length; ++i)
                take(base_ + ((offset + i) & 0xFFFF), bytes[4 + i], lineNo);
            return std::nullopt;
        case 0x01:
            ended_ = true;
            return std::nullopt;
        case 0x02:  // extended segment address: paragraphs of 16 bytes
        case 0x04:  // extended linear address: the upper 16 bits
            if (length != 2)
                return refuse("неверная длина записи адреса (" + std::to_string(length) +
                              " байт, должно быть 2)");
            // A type 02 word of 0x0001 gives a base of 0x10, while a type 04 word of 0x0001 gives
            // 0x10000.
            base_ = bytes[3] == 0x02 ? word() << 4 : word() << 16;
            return std::nullopt;
        case 0x03:  // start addresses carry no data
        case 0x05:
            return std::nullopt;
        default:
            return refuse("неизвестный тип записи " + hexText(bytes[3]));
        }
    }

    std::optional<Refusal> finish(ControllerTable& table) const override
    {
        // A word the assembler had to store above a byte: it would not fit
        // the EEPROM, so it was meant otherwise.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kTableBytes); ++i) {
            // A zero high byte counts as absent, and only the first offending byte is reported.
            if (high_[i] == 0)
                continue;
            const std::uint32_t value = high_[i] << 8 | static_cast<std::uint32_t>(bytes_.value[i]);
            return Refusal{highLine_[i],
                           atLine(highLine_[i],
                                  "значение " + hexText(value) + " байта EEPROM " +
                                      hexText(static_cast<std::uint32_t>(i)) + " вне 0...255")};
        }
        return bytes_.finish(table);
    }

private:
    // Word index = (address - kEepromHexBase) / 2. An even address holds the low byte and an odd
    // one the high byte, so kEepromHexBase + 5 sets high_[2].
    void take(std::uint32_t address, std::uint32_t byte, int lineNo)
    {
        if (address < kEepromHexBase)
            return;
        const std::uint32_t index = (address - kEepromHexBase) / 2;
        if (index >= static_cast<std::uint32_t>(kTableBytes))
            return;
        // A later record overwrites an earlier one, as a programmer does.
        if (address % 2 == 0) {
            bytes_.value[index] = static_cast<std::int32_t>(byte);
            bytes_.line[index] = lineNo;
        } else {
            high_[index] = byte;
            highLine_[index] = lineNo;
        }
    }

    std::uint32_t base_ = 0;
    bool ended_ = false;
    Collected bytes_;
    std::array<std::uint32_t, kTableBytes> high_{};
    std::array<int, kTableBytes> highLine_{};
};

}  // namespace

std::unique_ptr<TableLineReader> hexImageReader()
{
    return std::make_unique<HexReader>();
}

}  // namespace ign::table_reading
