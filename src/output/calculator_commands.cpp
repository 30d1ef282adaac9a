/*
 * Holds the calculator's state and its input fields and carries out the window's commands: loading
 * and saving settings, Calculate, the table analysis and comparison, taking a curve from a table
 * read back, reset, saving the table and exit. A calculation that is not refused records its state
 * and inputs in calculated_; analysis and comparison use that record, so they describe the last
 * accepted calculation even if the fields have changed since. compared_ holds the last table that
 * was read without error. Commands that change the curve fields go through changeCurveFields,
 * which returns the step from the fields before to the fields after.
 */
#include "output/calculator_commands.h"

#include <utility>

#include "model/curve_from_table.h"
#include "model/settings_check.h"
#include "output/table_source.h"
#include "storage/table_image.h"

namespace ign {

CalculatorCommands::CalculatorCommands(InputsModel& inputs, Files files)
    : inputs_(inputs), files_(std::move(files))
{ }

// loaded starts as the current fields and is only handed back when the load succeeded or read the
// file beside the program. At window start with the user's own settings file the startup loader is
// used; in every other case the plain file loader.
const SettingsLoadResult& CalculatorCommands::loadSettings(SettingsRead read)
{
    Inputs loaded = inputs_.values();
    const SettingsStart start = settingsStart(files_.besideProgram, files_.settings);
    settingsLoad_ = read == SettingsRead::WindowStart && start.readFrom == files_.settings
        ? loadSettingsAtStartup(start.readFrom, loaded)
        : loadSettingsFile(start.readFrom, loaded);
    if (start.readFrom != files_.settings) {
        // The file beside the program is only a starting point: one that
        // cannot be read makes this a first start of the user's own file.
        if (settingsLoad_)
            startNotice_ = start.notice;
        else
            settingsLoad_ = SettingsLoadResult{};
    }
    if (settingsLoad_ || !settingsLoad_.readBeside.empty())
        inputs_.assign(loaded);
    return settingsLoad_;
}

// The notice about starting from the file beside the program comes before any load warning.
std::optional<Message> CalculatorCommands::settingsWarning() const
{
    if (!startNotice_.empty())
        return Message{startNotice_, Icon::Exclamation, Highlight::None};
    const std::string warning = settingsLoadWarning(files_.settings, settingsLoad_);
    if (warning.empty())
        return std::nullopt;
    return Message{warning, Icon::Exclamation, Highlight::None};
}

void CalculatorCommands::startUp()
{
    ign::startUp(state_, inputs_.values());
}

// A refused calculation leaves the earlier record in calculated_ as it was.
CalculateOutcome CalculatorCommands::calculate(char decimalSeparator)
{
    const Inputs& in = inputs_.values();
    CalculateOutcome outcome = ign::calculate(state_, in, decimalSeparator);
    if (!outcome.refused)
        calculated_.emplace(state_, in);
    return outcome;
}

// The analysis is worked out afresh on each call.
std::optional<TableAnalysis> CalculatorCommands::analysis() const
{
    if (!calculated_)
        return std::nullopt;
    return analyseTable(calculated_->first, calculated_->second);
}

// A failed read keeps the table compared before, if any.
std::optional<Message> CalculatorCommands::readComparedTable(const std::filesystem::path& file)
{
    const TableReadResult read = readTableFile(file);
    if (!read)
        return Message{tableReadFailureText(file, read), Icon::Critical, Highlight::None};
    compared_ = ComparedTable{file, *read.table};
    return std::nullopt;
}

std::filesystem::path CalculatorCommands::comparedFile() const
{
    return compared_ ? compared_->file : std::filesystem::path();
}

std::string CalculatorCommands::comparedFileLine() const
{
    return compared_ ? "Сравнение с таблицей из файла " + displayPath(compared_->file) : "";
}

// Both tables are fired under the recorded calculation's inputs, so a byte difference is the only
// thing that moves their advances apart.
std::optional<TableComparison> CalculatorCommands::comparison() const
{
    if (!calculated_ || !compared_)
        return std::nullopt;
    const CalcState& state = calculated_->first;
    return compareTables(calculatedTable(state), compared_->table, firingInputs(state));
}

std::optional<CalculatorCommands::CurveTaking>
CalculatorCommands::takeCurveFromTable(int characteristic)
{
    if (!compared_)
        return std::nullopt;
    // Fitted under the fields as they are now, which the next Calculate uses.
    const std::optional<TakenCurve> taken =
        takeCurve(compared_->table, characteristic, inputs_.values());
    if (!taken)
        return CurveTaking{std::nullopt, {text::kNotComputable, Icon::Critical, Highlight::None}};
    // The change always succeeds here, so a step is returned whenever the curve could be taken.
    auto step = changeCurveFields(FieldCommand::TableCurve, [&](Inputs& in) {
        applyTakenCurve(*taken, in, characteristic);
        return true;
    });
    return CurveTaking{
        std::move(step),
        {takenCurveReport(*taken, characteristic), Icon::Information, Highlight::None}};
}

std::optional<FieldStep> CalculatorCommands::reset()
{
    return changeCurveFields(FieldCommand::Reset, [this](Inputs& in) {
        ign::reset(state_, in);
        return true;
    });
}

// A change that returns false leaves the fields untouched and gives no step.
std::optional<FieldStep> CalculatorCommands::changeCurveFields(
    FieldCommand command, const std::function<bool(Inputs&)>& change, const EnginePreset* preset)
{
    const Inputs before = inputs_.values();
    Inputs after = before;
    if (!change(after))
        return std::nullopt;
    inputs_.assign(after);
    // What the fields took, which may be less than what was handed to them.
    return fieldStep(command, before, inputs_.values(), preset);
}

// Saves from the current state and fields, not from the record of the last accepted calculation.
CalculatorCommands::TableWrite CalculatorCommands::saveTable()
{
    TableWrite out{saveResults(files_.table, state_, inputs_.values()), std::nullopt};
    if (!out.written.ok)
        out.failure = Message{writeFailureText(files_.table, out.written.reason), Icon::Critical,
                              Highlight::None};
    return out;
}

// The table is written even when the calculation is refused; whether the build starts depends only
// on that write.
CalculatorCommands::FirmwareStart CalculatorCommands::prepareFirmware(char decimalSeparator)
{
    FirmwareStart start;
    start.calculation = calculate(decimalSeparator);
    start.writeFailure = saveTable().failure;
    start.build = !start.writeFailure;
    return start;
}

// Only the settings controls are kept: the Text1 fields, both Combo1 and both Option1 controls.
void CalculatorCommands::takeSettingsSnapshot()
{
    const Inputs& in = inputs_.values();
    settingsSnapshot = {in.text1, in.combo1, in.option1};
}

std::optional<Message> CalculatorCommands::checkSettings() const
{
    return ign::checkSettings(inputs_.values());
}

// Values go back through the setters; Text1 fields 1 to 6 are restored, index 0 is not.
void CalculatorCommands::restoreSettingsSnapshot()
{
    for (int i = 1; i <= 6; ++i)
        inputs_.setText({Control::Text1, i}, settingsSnapshot.text1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        inputs_.setText({Control::Combo1, i}, settingsSnapshot.combo1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        inputs_.setState({Control::Option1, i},
                         settingsSnapshot.option1[static_cast<std::size_t>(i)]);
}

// A failed settings write adds an error and the question whether to leave unsaved; a successful
// write may still carry a notice. The table decision is taken from the current fields and state.
CalculatorCommands::ExitPlan CalculatorCommands::exitProgram()
{
    ExitPlan plan;
    const SettingsSaveOutcome saved =
        saveSettingsAtShutdown(files_.settings, inputs_.values(), settingsLoad_);
    if (!saved.written.ok) {
        plan.messages.push_back(
            {writeFailureText(saved.file, saved.written.reason), Icon::Critical, Highlight::None});
        plan.leaveUnsaved = Message{text::kLeaveUnsaved, Icon::Question, Highlight::None};
    } else if (!saved.notice.empty()) {
        plan.messages.push_back({saved.notice, Icon::Exclamation, Highlight::None});
    }
    plan.table = exitTable(inputs_.values(), state_);
    return plan;
}

// The question in plan.leaveUnsaved is never asked here, and settings failures stay in the list.
std::vector<std::string> CalculatorCommands::exitWithoutQuestions()
{
    const ExitPlan plan = exitProgram();
    std::vector<std::string> failed;
    for (const Message& message : plan.messages)
        failed.push_back(message.text);
    // Unsaved results would need the question; they stay unwritten.
    if (plan.table == ExitTable::Save) {
        if (const TableWrite table = saveTable(); table.failure)
            failed.push_back(table.failure->text);
    }
    return failed;
}

}  // namespace ign
