// igntable: the "Рассчитать" button without the window, for scripted
// firmware builds. Reads a settings file, prints the listing and messages,
// writes the table source; or reads a table back from a firmware image or a
// table source, to list it, compare it or take its curve.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/controller_table.h"
#include "model/curve_from_table.h"
#include "model/inputs_model.h"
#include "model/messages.h"
#include "model/table_analysis.h"
#include "model/table_compare.h"
#include "output/achieved_csv.h"
#include "output/batch_options.h"
#include "output/calculator_commands.h"
#include "output/table_source.h"
#include "storage/atomic_file.h"
#include "storage/platform_file.h"
#include "storage/table_image.h"

namespace {

constexpr const char* kUsage =
    "Usage: igntable [--settings FILE] [--output FILE] [--decimal-separator C]\n"
    "                [--achieved FILE]\n"
    "       igntable [--settings FILE] [--decimal-separator C] --read-table FILE\n"
    "       igntable [--settings FILE] [--decimal-separator C] --compare FILE\n"
    "       igntable [--settings FILE] --take-curve FILE\n"
    "       igntable --help | --version\n"
    "\n"
    "Reads the inputs from FILE (default Data.dat in the current folder), runs the\n"
    "calculation as the window's \"Рассчитать\" button does, prints the listing on\n"
    "standard output and every message on standard error, and writes the table\n"
    "source (default IgnTable.asm in the current folder).\n"
    "\n"
    "--achieved FILE also writes the advance the controller really fires at every\n"
    "crank period 512..8191 ticks as CSV (wanted, achieved and deviation of both\n"
    "characteristics) and prints the largest deviation of each on standard error.\n"
    "The table and the CSV are replaced together or not at all.\n"
    "\n"
    "The other three read the table of a firmware image (kom.hex) or a table source\n"
    "(IgnTable.asm), fire it under the sensor and controller fields of the settings\n"
    "file, and write no file:\n"
    "--read-table FILE  lists it as the calculation does (entry, k, b, speed,\n"
    "                   achieved advance), calculating nothing;\n"
    "--compare FILE     calculates, and after the listing prints a summary line and\n"
    "                   one line per entry whose bytes differ from the file's;\n"
    "--take-curve FILE  prints for each characteristic the points 0..10000 rpm and\n"
    "                   the top value whose calculation by points gives the file's\n"
    "                   table, and how many of its 30 entries they reproduce.\n"
    "\n"
    "The decimal separator of the listing is the full stop (default) or one\n"
    "character that cannot be part of a number, such as the comma.\n"
    "\n"
    "Exit status: 0 done (warnings allowed), 1 calculation refused (nothing\n"
    "written), 2 usage, read or write error (nothing written), 3 --compare found\n"
    "the file's table different from the calculated one.\n";

// The four exit statuses that kUsage lists; every path out of main returns one of them, so a
// script can tell a refusal (1) from a failed read or write (2) and from a differing table (3).
constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kFailed = 2;
constexpr int kTablesDiffer = 3;

// Standard error may itself be unwritable (a full disk); the exit status is
// then all that can tell.
int fail(const std::string& reason)
{
    // The result of the write is ignored on purpose, and the function returns kFailed so that
    // callers can end with `return fail(...)`.
    ign::platform::writeStandardError("igntable: " + reason + "\n");
    return kFailed;
}

// A listing that did not reach its file is a failed run, however far the
// calculation went.
bool printed(std::string_view text)
{
    // On a failed write this announces the failure on standard error through fail(), but the
    // caller still has to turn the false into kFailed.
    const int err = ign::platform::writeStandardOutput(text);
    if (err != 0)
        fail("cannot write to standard output: " + ign::describeError(err));
    return err == 0;
}

bool reported(std::string_view text)
{
    // Unlike printed(), a failure here is not announced, because standard error is the stream that
    // failed.
    return ign::platform::writeStandardError(text) == 0;
}

// The core's texts end their lines in CR LF, as the window shows them; a
// script reads LF.
bool printedLines(std::string text)
{
    // Removes every CR, not only those before an LF: "a\r\nb\r\n" becomes "a\nb\n".
    std::erase(text, '\r');
    return printed(text);
}

std::string shown(const std::filesystem::path& file)
{
    return ign::displayPath(file);
}

// Calculates, prints the listing and the messages; false when the run ends
// here, with its exit status in `status`.
bool calculated(ign::CalculatorCommands& commands, char separator, int& status)
{
    // startUp() runs before calculate(), and the separator only shapes the listing's numbers.
    commands.startUp();
    const ign::CalculateOutcome outcome = commands.calculate(separator);
    // The status is kFailed until the listing and every message are written, so a failed write
    // returns false with exit 2 whatever the calculation decided.
    status = kFailed;
    if (!printedLines(outcome.listing))
        return false;
    for (const ign::Message& m : outcome.messages) {
        if (!reported(m.text + "\n"))
            return false;
    }
    // A refused calculation still prints its listing and messages, then returns false with
    // kRefused so that no file is written.
    status = outcome.refused ? kRefused : kDone;
    return !outcome.refused;
}

int calculateAndWrite(ign::CalculatorCommands& commands, const ign::BatchOptions& options)
{
    int status = kDone;
    if (!calculated(commands, options.decimalSeparator, status))
        return status;
    // The analysis is copied out only when --achieved is given, and its two summary lines go to
    // standard error before any file is staged.
    ign::TableAnalysis analysis;
    if (!options.achieved.empty()) {
        analysis = *commands.analysis();
        // ch 0 and 1 are the two characteristics, and each gets one summary line.
        for (int ch = 0; ch < 2; ++ch) {
            if (!reported(ign::analysisSummaryLine(analysis, ch, options.decimalSeparator) + "\n"))
                return kFailed;
        }
    }

    // Every output is made before any replaces its target, so that exit 2
    // leaves the old table beside a CSV that could not be written.
    ign::PendingFiles files;
    // Stages the bytes in `files` without touching the target; a failure is reported here, so the
    // callers below only return kFailed.
    const auto made = [&](const std::filesystem::path& file, const std::string& bytes) {
        const ign::WriteResult result = files.add(file, bytes);
        if (!result.ok)
            fail("cannot write " + shown(file) + ": " + result.reason);
        return result.ok;
    };
    if (!made(options.output, ign::tableSourceBytes(commands.state(), commands.inputs().values())))
        return kFailed;
    // The CSV is staged after the table source, and a failure of either returns before
    // replaceAll(), so no target has changed yet.
    if (!options.achieved.empty() && !made(options.achieved, ign::achievedCsv(analysis)))
        return kFailed;
    // On failure, replaceAll() names the file that could not be written and lists every target it
    // could not put back as it was.
    const ign::PendingFiles::Outcome replaced = files.replaceAll();
    if (replaced.ok)
        return kDone;
    fail("cannot write " + shown(replaced.file) + ": " + replaced.reason);
    for (const auto& left : replaced.notRestored) {
        // An empty `previous` means the target did not exist before, so the new file stays behind;
        // otherwise the old contents survive at `previous`.
        if (left.previous.empty())
            fail(shown(left.file) + " was made and could not be removed: " + left.reason);
        else
            fail(shown(left.file) + " was replaced and could not be given back: " + left.reason +
                 "; what it held is in " + shown(left.previous));
    }
    return kFailed;
}

int readTable(const ign::CalculatorCommands& commands, const ign::ControllerTable& table,
              char separator)
{
    // The file's table is fired under the settings file's values as they were loaded; no
    // calculation runs, so nothing is refused and the only failure is a failed write.
    const ign::FiredTable fired =
        ign::fireTable(table, ign::firingInputs(commands.inputs().values()));
    return printedLines(ign::firedTableListing(table, fired, separator)) ? kDone : kFailed;
}

int compare(ign::CalculatorCommands& commands, const ign::ControllerTable& file, char separator)
{
    int status = kDone;
    if (!calculated(commands, separator, status))
        return status;
    // The firing inputs are taken from the state after the calculation, whereas readTable takes
    // them from the loaded inputs.
    const ign::TableComparison comparison = ign::compareTables(
        ign::calculatedTable(commands.state()), file, ign::firingInputs(commands.state()));
    std::string text = ign::comparisonSummary(comparison, separator) + "\n";
    for (const ign::EntryDifference& d : comparison.differing)
        text += ign::differenceLine(comparison, d, separator) + "\n";
    if (!printed(text))
        return kFailed;
    // The listing, summary and differences are printed first, and any differing entry then gives
    // exit 3.
    return comparison.identical() ? kDone : kTablesDiffer;
}

int takeCurve(const ign::CalculatorCommands& commands, const ign::ControllerTable& table)
{
    std::string text;
    for (int ch = 0; ch < 2; ++ch) {
        // Both lines are collected before anything is printed, so if either characteristic yields
        // nothing the run prints nothing on standard output and exits 1, even when characteristic
        // 0 succeeded.
        const auto taken = ign::takeCurve(table, ch, commands.inputs().values());
        if (!taken) {
            reported(std::string(ign::text::kNotComputable) + "\n");
            return kRefused;
        }
        text += ign::takenCurveLine(*taken, ch) + "\n";
    }
    // Both characteristics' lines go out in a single write.
    return printed(text) ? kDone : kFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    const ign::BatchOptionsResult parsed =
        ign::parseBatchOptions(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!parsed.error.empty())
        return fail(parsed.error);
    const ign::BatchOptions& options = parsed.options;
    using Mode = ign::BatchOptions::Mode;
    // Help and Version answer before the settings file is read, so they succeed even without
    // Data.dat.
    if (options.mode == Mode::Help)
        return printed(kUsage) ? kDone : kFailed;
    if (options.mode == Mode::Version)
        return printed("igntable " IGN_VERSION "\n") ? kDone : kFailed;
    if (options.mode == Mode::Calculate) {
        // Only the calculating mode writes files, so only it is checked for the same file being
        // named twice.
        if (const std::string refused = ign::sameFileRefusal(options); !refused.empty())
            return fail(refused);
    }

    ign::InputsModel inputs;
    ign::CalculatorCommands commands(inputs, {options.settings, options.output, {}});
    // A settings file that cannot be read ends every remaining mode with exit 2, before any table
    // file is opened.
    if (const ign::SettingsLoadResult& loaded = commands.loadSettings(); !loaded)
        return fail("cannot read the settings file " + shown(options.settings) + ": " +
                    loaded.reason);
    if (options.mode == Mode::Calculate)
        return calculateAndWrite(commands, options);

    // A refused file ends the run before anything is printed.
    const ign::TableReadResult read = ign::readTableFile(options.tableFile);
    if (!read)
        return fail("cannot read the table file " + shown(options.tableFile) + ": " + read.reason);
    switch (options.mode) {
    case Mode::ReadTable:
        return readTable(commands, *read.table, options.decimalSeparator);
    case Mode::Compare:
        return compare(commands, *read.table, options.decimalSeparator);
    // Any mode not handled above, after the returns for Help, Version and Calculate, goes to
    // takeCurve.
    default:
        return takeCurve(commands, *read.table);
    }
}
