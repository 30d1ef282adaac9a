#include "storage/table_image.h"

#include <memory>

#include "storage/atomic_file.h"
#include "storage/table_reading.h"
#include "storage/text_lines.h"

namespace ign {
namespace {

using table_reading::atLine;
using table_reading::hexImageReader;
using table_reading::kNoEeprom;
using table_reading::Refusal;
using table_reading::TableLineReader;
using table_reading::tableSourceReader;

// An image of the PIC16F628A is a few kilobytes and a table source a few;
// a line of this length or a file of this size is neither.
constexpr LineLimits kTableLimits{64 * 1024, 16 * 1024 * 1024};

TableReadResult refused(const Refusal& r)
{
    TableReadResult result;
    result.reason = r.reason;
    result.line = r.line;
    return result;
}

TableReadResult readLines(LineReader& reader)
{
    std::unique_ptr<TableLineReader> table;
    std::string text;
    int lineNo = 0;
    while (reader.next(text)) {
        ++lineNo;
        // The mark is dropped only on the first line, and before the reader is chosen, so it
        // cannot hide the leading ':' of a HEX image.
        if (lineNo == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
            text.erase(0, 3);  // a byte order mark that an editor put in
        if (text.size() >= kTableLimits.lineBytes)
            return refused({lineNo, atLine(lineNo, "слишком длинная строка")});
        if (!table) {
            const std::string_view first = trimBlanks(text);
            // Blank lines before the first text are skipped, so they never decide which kind of
            // file this is.
            if (first.empty())
                continue;
            table = first.front() == ':' ? hexImageReader() : tableSourceReader();
        }
        if (const std::optional<Refusal> problem = table->line(text, lineNo))
            return refused(*problem);
        if (!table->wantsMore())
            break;
    }
    if (reader.readError() != 0)
        return refused({0, describeReadError(reader.readError())});
    // Checked after the loop, so a file that reached the size limit is refused even when every
    // line read so far was accepted.
    if (reader.bytesRead() >= kTableLimits.totalBytes)
        return refused({0, "файл слишком велик для таблицы"});
    ControllerTable read;
    // An empty or all-blank file never chose a reader, and it counts as having no EEPROM data.
    if (!table)
        return refused({0, kNoEeprom});
    if (const std::optional<Refusal> problem = table->finish(read))
        return refused(*problem);
    TableReadResult result;
    result.table = read;
    return result;
}

}  // namespace

TableReadResult readTableBytes(std::string_view bytes)
{
    LineReader reader = LineReader::ofBytes(bytes, kTableLimits);
    return readLines(reader);
}

TableReadResult readTableFile(const std::filesystem::path& file)
{
    LineReader reader = LineReader::ofFile(file, kTableLimits);
    if (reader.openError() != 0)
        return refused({0, describeReadError(reader.openError())});
    return readLines(reader);
}

std::string tableReadFailureText(const std::filesystem::path& file, const TableReadResult& refused)
{
    return "Не удалось прочитать таблицу из файла " + displayPath(file) + ": " + refused.reason +
        ".";
}

}  // namespace ign
